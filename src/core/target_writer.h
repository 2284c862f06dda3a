#pragma once
#include "core/context.h"

namespace tivoran {

// Writes the job's output: tidies the ends of the tables, then writes all of
// OutLines to target 1, or, for a split adjust job, the part before the cut
// to target 1 and the header, the set-aside lines and the rest to target 2.
// No target ends with a line break. "File name error !" when a target
// cannot be created.
void SaveSubFile(Context& cx);

}  // namespace tivoran
