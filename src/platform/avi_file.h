#pragma once
// Our own small reader of AVI files: the first video stream, its rate,
// scale, length and frame size, its index (the classic idx1 or the OpenDML
// indx/ix## indexes of files over 1 GiB) with the key-frame flags, and the
// stored bytes of one frame. It reads by seeking, never the whole file, and
// checks every size and offset taken from the file: a truncated or hostile
// file opens as "no video stream" rather than crashing or walking forever.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video_stream.h"

namespace tivoran {

// Random access to the bytes of an AVI file.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads exactly count bytes at offset; false when they are not all there.
  virtual bool ReadAt(std::uint64_t offset, void* out, std::size_t count) = 0;
};

// The facts of a video stream header (length in frames as the header states
// it) and its bitmap format record (width and height).
using AviStreamInfo = VideoStreamInfo;

class AviVideoStream : public VideoStream {
 public:
  // The first video stream of a file, or nothing when the file cannot be
  // opened or holds no readable video stream with an index.
  static std::unique_ptr<AviVideoStream> Open(const std::string& path);
  // The same on any byte source (the file's bytes in memory, for instance).
  static std::unique_ptr<AviVideoStream> Open(std::unique_ptr<ByteSource> source);
  // The same on bytes in memory; the bytes must outlive the stream.
  static std::unique_ptr<AviVideoStream> OpenMemory(std::string_view bytes);
  // The header of the first video stream, read without the index.
  static std::optional<AviStreamInfo> ReadHeader(std::unique_ptr<ByteSource> source);
  static std::optional<AviStreamInfo> ReadHeader(const std::string& path);

  const AviStreamInfo& Info() const override { return info_; }
  // Frames that the index lists (may differ from the header's length).
  std::int64_t IndexedFrames() const { return static_cast<std::int64_t>(frames_.size()); }
  // The nearest key frame at or before position (positions count from
  // Info().start); -1 when there is none. A position past the last indexed
  // frame is taken as the last one.
  std::int64_t FindPreviousKeyFrame(std::int64_t position) const override;
  // The stored (still encoded) bytes of one frame, possibly empty; nothing
  // when the position is not indexed or the bytes cannot be read.
  std::optional<std::string> ReadFrame(std::int64_t position);
  // The same in parts: the size the index gives, without reading the frame.
  std::optional<std::uint64_t> FrameSize(std::int64_t position) override;
  bool ReadFrameBytes(std::int64_t position, std::uint64_t offset, void* out,
                      std::size_t count) override;
  std::uint64_t FileSize() const override;

  // Largest stored frame the reader hands out.
  static constexpr std::uint64_t kMaxFrameBytes = 256ULL * 1024 * 1024;

  struct Frame {
    std::uint64_t offset;  // of the frame's data in the file
    std::uint32_t size;
    bool key;
    bool readable;  // the data lies inside the file
  };

 private:
  AviVideoStream() = default;
  friend class AviParser;
  // The indexed, readable frame at position, or nothing.
  const Frame* At(std::int64_t position) const;

  std::unique_ptr<ByteSource> source_;
  AviStreamInfo info_;
  std::vector<Frame> frames_;
  // Indices into frames_ of the key frames, ascending.
  std::vector<std::uint32_t> keys_;
};

}  // namespace tivoran
