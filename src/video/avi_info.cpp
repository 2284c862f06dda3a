#include "video/avi_info.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/translatable.h"
#include "platform/video_stream.h"

namespace tivoran {

int RoundHalfEven(long double x) {
  // nearbyint rounds in the current mode; the program never leaves the
  // default, round to nearest with ties to even.
  long double r = std::nearbyint(x);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) {
    throw Failure(Compose(TR_NOOP("Messages", "The value %1 does not fit a 32-bit time"),
                          {std::to_string(static_cast<double>(x))}));
  }
  return static_cast<int>(r);
}

std::string FrameRateText(std::int32_t rate, std::int32_t scale) {
  DivideChecked(rate, scale);  // a zero scale is the division failure
  long double q = static_cast<long double>(rate) / scale + 0.0L;  // no "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.4Lf", q);
  return text;
}

namespace {

// A header whose rate or scale is 0 gives no frame rate: say so for the
// file rather than name the division.
void CheckRateFigures(const std::string& path, std::uint32_t rate, std::uint32_t scale) {
  if (rate != 0 && scale != 0) return;
  throw Failure(Compose(TR_NOOP("Messages",
                                "The frame rate of \"%1\" cannot be read: its video stream gives "
                                "%2 frames per %3 time units"),
                        {path, std::to_string(rate), std::to_string(scale)}));
}

}  // namespace

std::string VideoFileProblem(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) {
    return Compose(TR_NOOP("Messages", "\"%1\" does not exist"), {path});
  }
  if (S_ISDIR(st.st_mode))
    return Compose(TR_NOOP("Messages", "\"%1\" is a folder, not a video file"), {path});
  if (!S_ISREG(st.st_mode))
    return Compose(TR_NOOP("Messages", "\"%1\" is not a regular file"), {path});
  return {};
}

std::optional<std::string> VideoFrameRateText(const std::string& path) {
  // A file that cannot be opened (or a folder) changes nothing.
  std::FILE* f = FileExists(path) ? std::fopen(path.c_str(), "rb") : nullptr;
  if (!f) return std::nullopt;
  std::fclose(f);
  // The rate of the video stream's own header, wherever it lies in the file
  // (an AVI may put an audio stream first); a file without one says so
  // rather than giving a rate made of whatever bytes it holds.
  std::optional<VideoStreamInfo> info = ReadVideoHeader(path);
  if (!info) throw Failure("No video stream found !");
  if (info->scale == 0) CheckRateFigures(path, info->rate, info->scale);
  // The header fields are read as signed, as the rate always was.
  return FrameRateText(static_cast<std::int32_t>(info->rate),
                       static_cast<std::int32_t>(info->scale));
}

VideoDuration ReadVideoDuration(const std::string& path) {
  VideoDuration duration;
  if (!FileExists(path)) return duration;
  std::unique_ptr<VideoStream> stream = OpenVideoStream(path);
  if (!stream) {
    duration.noStream = true;
    return duration;
  }
  VideoStreamInfo info = stream->Info();
  stream.reset();
  CheckRateFigures(path, info.rate, info.scale);
  duration.fps = DivideChecked(info.rate, info.scale);
  long double frames = info.length;
  duration.centiseconds = RoundHalfEven(frames / duration.fps * 100.0L);
  return duration;
}

std::optional<VideoFacts> DescribeVideo(const std::string& path) {
  std::unique_ptr<VideoStream> stream = OpenVideoStream(path);
  if (!stream) return std::nullopt;
  const VideoStreamInfo& info = stream->Info();
  return VideoFacts{info.length, info.width, info.height};
}

}  // namespace tivoran
