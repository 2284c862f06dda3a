#include "video/overlap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/translatable.h"
#include "video/avi_info.h"

namespace tivoran {

namespace {

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

constexpr std::size_t kBlock = 64 * 1024;
// Events are processed this often while one large frame is compared.
constexpr std::size_t kBlocksPerPoll = 256;

enum class Same { Yes, No, Stopped };

// Compares two stored frames: sizes first (from the index, nothing read),
// then block by block up to the first difference, so no more is read than
// the bytes compared. budget counts down the bytes part 1 may still have
// read; once spent, no frame is compared any more.
Same CompareFrames(VideoStream& one, std::int64_t a, VideoStream& two, std::int64_t b,
                   std::uint64_t size, std::uint64_t& budget, const std::function<bool()>& poll) {
  std::optional<std::uint64_t> sizeA = one.FrameSize(a);
  if (!sizeA || *sizeA != size) return Same::No;
  if (size > budget) {
    budget = 0;
    return Same::No;
  }
  std::vector<char> x(std::min<std::uint64_t>(size, kBlock));
  std::vector<char> y(x.size());
  std::size_t blocks = 0;
  for (std::uint64_t done = 0; done < size; done += x.size()) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(x.size(), size - done));
    budget -= n;
    if (!one.ReadFrameBytes(a, done, x.data(), n) || !two.ReadFrameBytes(b, done, y.data(), n) ||
        std::memcmp(x.data(), y.data(), n) != 0) {
      return Same::No;
    }
    if (++blocks % kBlocksPerPoll == 0 && !poll()) return Same::Stopped;
  }
  return Same::Yes;
}

}  // namespace

OverlapResult FindOverlap(VideoStream& part1, VideoStream& part2,
                          const std::function<bool(std::int64_t)>& visit,
                          const std::function<bool()>& poll) {
  const std::int64_t first = part2.Info().start;
  // A first frame of part 2 that cannot be read matches nothing.
  const std::optional<std::uint64_t> size = part2.FrameSize(first);
  // Distinct key frames are distinct bytes of part 1, so a search never
  // needs to read more than the file holds; a hostile index naming the same
  // bytes again and again cannot make it read more.
  std::uint64_t budget = part1.FileSize();

  OverlapResult result;
  result.frame = part1.Info().length;
  do {
    std::int64_t previous = result.frame;
    result.frame = part1.FindPreviousKeyFrame(result.frame - 1);
    if (result.frame >= previous) result.frame = -1;  // an index that does not go back
    if (!visit(result.frame)) {
      result.stopped = true;
      break;
    }
    if (!size) continue;
    Same same = CompareFrames(part1, result.frame, part2, first, *size, budget, poll);
    result.found = same == Same::Yes;
    if (same == Same::Stopped) {
      result.stopped = true;
      break;
    }
  } while (!result.found && result.frame > 0);
  return result;
}

SearchOutcome SearchPart2InPart1(const std::string& part1Path, const std::string& part2Path,
                                 const SearchWatch& watch) {
  SearchOutcome outcome;
  // which: the pattern naming the part.
  auto fail = [&](const char* which, const std::string& path) {
    watch.loaded(false);
    outcome.problem = VideoFileProblem(path);
    if (outcome.problem.empty()) outcome.problem = Compose(which, {path});
    return outcome;
  };
  std::unique_ptr<VideoStream> part1 = OpenVideoStream(part1Path);
  if (!part1)
    return fail(TR_NOOP("Messages", "no video stream can be read from part 1 \"%1\""), part1Path);
  std::unique_ptr<VideoStream> part2 = OpenVideoStream(part2Path);
  if (!part2)
    return fail(TR_NOOP("Messages", "no video stream can be read from part 2 \"%1\""), part2Path);
  watch.loaded(true);
  outcome.loaded = true;

  OverlapResult result = FindOverlap(
      *part1, *part2,
      [&](std::int64_t frame) {
        outcome.searchFrame = ClampToInt(frame);
        return watch.visit(frame);
      },
      watch.poll);
  outcome.found = result.found;
  outcome.stopped = result.stopped;
  if (!result.found && !result.stopped) {
    outcome.problem = "the first frame of part 2 matches no key frame of part 1";
  }
  return outcome;
}

}  // namespace tivoran
