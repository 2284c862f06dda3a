#pragma once
// The Avi Compare window's logic: two videos chosen, then the search for
// part 2's first frame in part 1, shown in the window's labels as it goes.
#include "video/overlap.h"
#include "window/controls.h"
#include "window/ui.h"

namespace tivoran {

// The two "Open" buttons and "Find".
void CompareOpenPart1Click(Ui& ui, CompareControls& w);
void CompareOpenPart2Click(Ui& ui, CompareControls& w);
void CompareFindClick(Ui& ui, CompareControls& w);

// The search of the paths in the two edits, shown in the window; leaves its
// finding in w.SearchFrame. A stop flag, when given, is polled while the
// search runs (Stop sets it).
SearchOutcome SearchInCompareWindow(Ui& ui, CompareControls& w, const bool* stop = nullptr);

}  // namespace tivoran
