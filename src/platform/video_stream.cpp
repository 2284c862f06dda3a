/*
 * Sends each file to one of two readers by its first twelve bytes: "RIFF" at offset 0 and "AVI "
 * at offset 8 go to the AVI reader, and everything else, including files that cannot be read, goes
 * to libav.
 */
#include "platform/video_stream.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/avi_file.h"
#include "platform/video_libav.h"

namespace tivoran {

bool LooksLikeAvi(const std::string& path) {
  // Opening a FIFO would wait for a writer; only regular files are videos.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char head[12];
  // A file shorter than twelve bytes is not taken as AVI.
  bool avi = std::fread(head, 1, sizeof head, f) == sizeof head &&
             std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "AVI ", 4) == 0;
  std::fclose(f);
  return avi;
}

std::unique_ptr<VideoStream> OpenVideoStream(const std::string& path) {
  if (LooksLikeAvi(path)) return AviVideoStream::Open(path);
  return OpenLibavVideoStream(path);
}

std::optional<VideoStreamInfo> ReadVideoHeader(const std::string& path) {
  // Only the AVI reader can read a header alone; libav opens the whole stream.
  if (LooksLikeAvi(path)) return AviVideoStream::ReadHeader(path);
  std::unique_ptr<VideoStream> stream = OpenLibavVideoStream(path);
  if (!stream) return std::nullopt;
  return stream->Info();
}

}  // namespace tivoran
