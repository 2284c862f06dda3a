#pragma once
// The Avi Compare window's logic (TForm1): finds the key frame of part 1
// whose stored bytes equal the first frame of part 2.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/ui.h"
#include "platform/video_stream.h"

namespace tivoran {

// The two "Open" buttons and "Find".
void CompareButton1Click(Ui& ui, CompareControls& w);
void CompareButton2Click(Ui& ui, CompareControls& w);
void CompareButton3Click(Ui& ui, CompareControls& w);
// What a search came to; problem says why nothing was found (a video that
// cannot be read, or no key frame of part 1 that matches).
struct SearchOutcome {
  bool found = false;
  bool stopped = false;
  std::string problem;
};

// The search: reads the paths from w.Edit1 and w.Edit2, shows its progress
// in the window's labels and leaves its finding in w.SearchFrame. A stop
// flag, when given, is polled while the search runs (Stop sets it).
SearchOutcome cmpr(Ui& ui, CompareControls& w, const bool* stop = nullptr);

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
