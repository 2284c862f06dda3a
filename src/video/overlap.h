#pragma once
// The search for part 2's first frame among the key frames of part 1: where
// a film in two files overlaps.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/video_stream.h"

namespace tivoran {

// What a search came to; problem says why nothing was found (a video that
// cannot be read, or no key frame of part 1 that matches).
struct SearchOutcome {
  bool loaded = false;  // both video streams could be read
  bool found = false;
  bool stopped = false;
  // The key frame of part 1 last compared: the match when found.
  int searchFrame = 0;
  std::string problem;
};

// Who watches a search: told whether the streams could be loaded, shown
// each key frame before it is compared (false stops the search), and
// polled while a large frame is compared (false stops it).
struct SearchWatch {
  std::function<void(bool)> loaded = [](bool) {};
  std::function<bool(std::int64_t)> visit = [](std::int64_t) { return true; };
  std::function<bool()> poll = [] { return true; };
};

// Finds the key frame of part 1 whose stored bytes equal the first frame of
// part 2.
SearchOutcome SearchPart2InPart1(const std::string& part1Path, const std::string& part2Path,
                                 const SearchWatch& watch);

struct OverlapResult {
  std::int64_t frame = 0;  // the match, or where the walk ended
  bool found = false;
  bool stopped = false;
};

// The walk itself on two open streams: the key frames of part 1 from the
// end back to the first, each against the first frame of part 2. visit is
// called with each key frame before it is compared, and poll while a large
// frame is compared; either returning false stops the walk.
OverlapResult FindOverlap(VideoStream& part1, VideoStream& part2,
                          const std::function<bool(std::int64_t)>& visit,
                          const std::function<bool()>& poll);

}  // namespace tivoran
