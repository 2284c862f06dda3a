#pragma once
// The job driver: one press of GO runs one whole job.
#include "core/context.h"

namespace tivoran {

// Click handler of GO. A click while a job runs is refused.
void GOClick(Context& cx);
// Click handler of Stop: asks the running job to stop.
void StopClick(Context& cx);
// The SubViewer and SSA header texts and the SSA dialogue pieces.
void BuildHeaders(JobState& job);

}  // namespace tivoran
