#pragma once
#include "core/job_run.h"

namespace tivoran {

// "Delay Expander": lengthens every subtitle by the delay without running
// into the next one.
void ExpandDelays(JobRun& run);

}  // namespace tivoran
