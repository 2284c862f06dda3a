#pragma once
// Frame rate and duration of an AVI file.
#include <optional>
#include <string>

#include "core/context.h"

namespace tivoran {

// Click handler of the "?" beside the source frame rate.
void openaviClick(Context& cx);
// Writes the rate of the file's first stream header into the rate box.
void ReadFrameRate(Context& cx, const std::string& path);
// Duration of the first video stream in centiseconds, or 0; sets VideoFps.
int GetVideoTime(Context& cx, const std::string& path);

// What the command line prints about a video beside its rate and duration.
struct VideoFacts {
  long long frames = 0;
  int width = 0;
  int height = 0;
};
// Facts of the first video stream, or nothing when there is none.
std::optional<VideoFacts> DescribeVideo(const std::string& path);

}  // namespace tivoran
