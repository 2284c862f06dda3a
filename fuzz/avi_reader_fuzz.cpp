// Feeds arbitrary bytes to the AVI reader and walks the stream the way the
// overlap finder does: every key frame from the end back to the first.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/avi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto stream = tivoran::AviVideoStream::OpenMemory(bytes);
  if (!stream) return 0;
  const tivoran::AviStreamInfo& info = stream->Info();
  (void)stream->ReadFrame(info.start);
  std::int64_t frame = static_cast<std::int64_t>(info.length);
  for (int steps = 0; steps < 4096; ++steps) {
    std::int64_t previous = frame;
    frame = stream->FindPreviousKeyFrame(frame - 1);
    if (frame >= previous) __builtin_trap();  // the walk must go backwards
    (void)stream->ReadFrame(frame);
    if (frame <= 0) break;
  }
  return 0;
}
