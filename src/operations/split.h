#pragma once
#include "core/job_run.h"

namespace tivoran {

// Copies the part before the cut mark, unshifted, in the target's format,
// and stops on the line after the end mark.
void CopyPart(JobRun& run);

}  // namespace tivoran
