#pragma once
// Synchronisation without points: the map is found by lining the source's
// subtitles up with the speech in a film's sound, or with another subtitle
// file known to be in time, and the source is then written through it.
#include "core/job_run.h"

namespace tivoran {

// False when nothing was written: the film or the other file could not be
// read, the source holds too few subtitles, the match was no better than
// chance (unless the job forces it), or the person stopped it. A box said
// which.
bool SynchronizeBySound(JobRun& run);

}  // namespace tivoran
