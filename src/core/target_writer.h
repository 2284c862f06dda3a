#pragma once
#include <string>
#include <vector>

#include "core/job_run.h"

namespace tivoran {

// Writes the job's output: tidies the ends of the tables, then writes all of
// OutLines to target 1, or, for a split adjust job, the part before the cut
// to target 1 and the header, the set-aside lines and the rest to target 2.
// No target ends with a line break. Every target is replaced only once it is
// written whole; a target that cannot be written ends the job with a
// Failure ("File name error !" and the reason) and no target is changed.
// The operation's end message (endMessage) is shown only after that, so no
// success is told before a write that could still fail.
void CommitTargets(JobRun& run);
// The files CommitTargets writes: target 1, and target 2 of a split.
std::vector<std::string> WrittenTargets(const JobRun& run);

// Lets a job write its target while it runs, into the temporary file that
// CommitTargets renames over the target, so that the output is never held
// whole; a split so writes target 1 up to its cut line. rateLine is the
// line a MicroDVD target starts with unless the job is stopped (empty for
// none); target 1 of a split starts with it in any case.
void StreamTarget(RunState& state, std::string rateLine, bool split = false);
// Ends the streaming of a job; a target not committed by then is left as it
// was.
void EndStream(RunState& state);
// Called as OutLines fills: once it holds enough, writes out every entry
// before the last one with text. That entry and the ones after it stay, as
// CommitTargets may still trim them.
void WriteFinishedEntries(RunState& state);

}  // namespace tivoran
