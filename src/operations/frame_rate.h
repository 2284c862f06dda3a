#pragma once
#include "core/job_run.h"

namespace tivoran {

// "Change Frame Rate": multiplies every time or frame number by one
// coefficient.
void ChangeFrameRate(JobRun& run);
// The one coefficient of the run: desired over detected last time, a typed
// coefficient, or target over source rate.
double FrameRateCoefficient(JobRun& run);

}  // namespace tivoran
