/*
 * Opens each libav library once, by the soname of the major version the build's headers declare,
 * into a function-local static that every caller shares; a failed open leaves that handle null.
 */
#include "platform/libav_libraries.h"

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/macros.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
}

namespace tivoran {

const LibavLibraries& OpenLibavLibraries() {
  static const LibavLibraries libraries = [] {
    LibavLibraries l;
    // RTLD_NOW makes the open fail at once when a symbol cannot be bound.
    l.avutil = dlopen("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    l.avcodec =
        dlopen("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    l.avformat =
        dlopen("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    l.swresample = dlopen("libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
                          RTLD_NOW | RTLD_LOCAL);
    return l;
  }();
  return libraries;
}

}  // namespace tivoran
