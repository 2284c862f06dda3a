#pragma once
// Choosing a source in the window loads it (to show its last reference
// time), and GO needs the same table again: when the file is unchanged since
// that load, GO uses the table as it is rather than read the file again.
#include "core/job_run.h"

namespace tivoran {

// Loads the source named by SourcePath into SourceLines (see LoadSourceFile),
// unless the table already holds this file as loaded from the same name
// with the same device, inode, size and modification and change times.
void LoadSource(JobRun& run);

// Whether the file named by SourcePath is another file, or was changed on
// disk, since the last load (which the next LoadSource then reads again).
bool SourceChangedSinceLoad(const RunState& state);

// The table no longer holds the file as loaded (lines were added to it):
// the next LoadSource reads the file.
void ForgetLoadedSource(RunState& state);

}  // namespace tivoran
