#pragma once
// A synchronisation written in another format than its source's, in one
// job: the source is mapped into the output table as usual, and that table
// then becomes the source a conversion reads into the target. Nothing goes
// through a file between the two steps, so only the target is ever written.
#include <optional>

#include "core/job.h"
#include "core/job_run.h"

namespace tivoran {

// The format of the loaded source's first time line; nothing when it holds
// none.
std::optional<SubtitleFormat> LoadedSourceFormat(const RunState& state);

// Whether the job synchronises into a format other than its source's.
bool SyncsIntoOtherFormat(const JobRun& run);

// The conversion that follows the synchronisation: the job's files, rates
// and answers, converting into the format asked for.
Job ConversionAfterSync(const Job& job);

// The output table, one entry per line, becomes the loaded source (which
// the next load reads from its file again), and the output starts empty.
void TakeOutputAsSource(RunState& state);

}  // namespace tivoran
