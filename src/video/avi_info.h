#pragma once
// Frame rate and duration of a video file (AVI, MKV, MP4 and the other
// containers the video seam reads).
#include <cstdint>
#include <optional>
#include <string>

namespace tivoran {

// The rate of the file's video stream as the rate box shows it; nothing
// when the file cannot be opened. Throws Failure when it holds no video
// stream or one without a rate.
std::optional<std::string> VideoFrameRateText(const std::string& path);

struct VideoDuration {
  int centiseconds = 0;  // 0 when the file is not there or holds no stream
  double fps = 0.0;
  bool noStream = false;  // the file is there but holds no video stream
};
// Duration of the first video stream. Throws Failure when its rate cannot
// be read.
VideoDuration ReadVideoDuration(const std::string& path);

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
