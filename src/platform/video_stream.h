#pragma once
// The video seam: the first video stream of a file, whatever its container,
// as the frame rate, duration and overlap search need it. AVI files are read
// by our own RIFF reader (exact header figures, key-frame flags of the
// index); every other container through libavformat. A file takes one of
// the two paths only, so no two answers about one file can disagree.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tivoran {

// The facts of a video stream.
struct VideoStreamInfo {
  std::uint32_t scale = 0;   // time unit of the stream
  std::uint32_t rate = 0;    // units per second; rate / scale is the frame rate
  std::uint32_t start = 0;   // number of the first frame
  std::uint32_t length = 0;  // length in frames
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class VideoStream {
 public:
  virtual ~VideoStream() = default;

  virtual const VideoStreamInfo& Info() const = 0;
  // The nearest key frame at or before position (positions count from
  // Info().start); -1 when there is none.
  virtual std::int64_t FindPreviousKeyFrame(std::int64_t position) const = 0;
  // Size in bytes of the stored (still encoded) frame; nothing when it
  // cannot be read.
  virtual std::optional<std::uint64_t> FrameSize(std::int64_t position) = 0;
  // Reads count bytes of the stored frame from byte offset of it; false when
  // they are not all there.
  virtual bool ReadFrameBytes(std::int64_t position, std::uint64_t offset, void* out,
                              std::size_t count) = 0;
  // Size of the file, which bounds what a search may read of it.
  virtual std::uint64_t FileSize() const = 0;
};

// True when the file begins as an AVI file does; such files are ours to read.
bool LooksLikeAvi(const std::string& path);

// The first video stream of a file, or nothing when the file cannot be
// opened or holds no readable video stream.
std::unique_ptr<VideoStream> OpenVideoStream(const std::string& path);

// The header facts of the first video stream without its index (enough for
// the frame rate), or nothing.
std::optional<VideoStreamInfo> ReadVideoHeader(const std::string& path);

}  // namespace tivoran
