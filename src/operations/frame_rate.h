#pragma once
#include "core/job_run.h"

namespace tivoran {

// "Change Frame Rate": multiplies every time or frame number by one
// coefficient.
void ChangeFrameRate(JobRun& run);

}  // namespace tivoran
