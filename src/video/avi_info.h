#pragma once
// Frame rate and duration of a video file (AVI, MKV, MP4 and the other
// containers the video seam reads).
#include <cstdint>
#include <optional>
#include <string>

#include "core/context.h"

namespace tivoran {

// Click handler of the "?" beside the source frame rate.
void openaviClick(Context& cx);
// Writes the rate of the file's video stream into the rate box.
void ReadFrameRate(Context& cx, const std::string& path);
// Duration of the first video stream in centiseconds, or 0; sets VideoFps.
int GetVideoTime(Context& cx, const std::string& path);

// x rounded to the nearest integer, a tie going to the even neighbour
// (12.5 gives 12, 37.5 gives 38). Throws Failure when the result does not
// fit 32 bits.
int RoundHalfEven(long double x);

// The frame rate text of rate / scale: four decimals, a full stop. A zero
// scale throws the floating-point division failure.
std::string FrameRateText(std::int32_t rate, std::int32_t scale);

// Why a name cannot be read as a video file, naming it: nothing is there, or
// it is a folder or no regular file. Empty when it is a file, which may
// still hold no video stream.
std::string VideoFileProblem(const std::string& path);

// What the command line prints about a video beside its rate and duration.
struct VideoFacts {
  long long frames = 0;
  int width = 0;
  int height = 0;
};
// Facts of the first video stream, or nothing when there is none.
std::optional<VideoFacts> DescribeVideo(const std::string& path);

}  // namespace tivoran
