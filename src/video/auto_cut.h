#pragma once
#include "core/context.h"

namespace tivoran {

// Click handler of "Auto": places the cut lines from the videos.
void AutoClick(Context& cx);
// Finds the lines at which the cuts fall and the offset of part 2.
void AnalizeSub(Context& cx);
// Inserts the placed cut lines into the freshly loaded source table.
void AddCutLines(Context& cx);

}  // namespace tivoran
