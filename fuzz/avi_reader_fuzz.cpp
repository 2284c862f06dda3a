// Feeds arbitrary bytes to the AVI reader and walks the stream the way the
// overlap finder does: every key frame from the end back to the first,
// compared with the stream's own first frame.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/avi_file.h"
#include "video/overlap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto stream = tivoran::AviVideoStream::OpenMemory(bytes);
  auto same = tivoran::AviVideoStream::OpenMemory(bytes);
  if (!stream || !same) return 0;
  (void)stream->ReadFrame(stream->Info().start);
  int steps = 0;
  std::int64_t previous = INT64_MAX;
  tivoran::FindOverlap(
      *stream, *same,
      [&](std::int64_t frame) {
        if (frame >= previous) __builtin_trap();  // the walk must go backwards
        previous = frame;
        return ++steps < 4096;
      },
      [] { return true; });
  return 0;
}
