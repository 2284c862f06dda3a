#include "operations/cue_run.h"

namespace tivoran {

bool JoinCues(JobRun&) { return false; }

}  // namespace tivoran
