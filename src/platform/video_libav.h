#pragma once
// Video streams of the containers that libavformat reads (MKV/WebM, MP4/MOV,
// MPEG-TS, OGM, ...): the stream's own frame rate, its length, its key
// frames from the container's index, and the stored packets, never decoded.
#include <memory>
#include <string>

#include "platform/video_stream.h"

namespace tivoran {

// The first video stream of the file (cover pictures are not one), or
// nothing.
std::unique_ptr<VideoStream> OpenLibavVideoStream(const std::string& path);

}  // namespace tivoran
