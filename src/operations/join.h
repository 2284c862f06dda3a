#pragma once
// Joining the subtitles of a film held in two parts: part 1 as it stands,
// then part 2 with its times moved by the length of part 1, in one target.
#include <optional>
#include <string>

#include "core/job_run.h"

namespace tivoran {

// Writes part 1 (the loaded source) and then part 2, moved by
// state.values.joinOffsetMs, in the job's join format. False when part 2 was
// refused (a box said which file and why) and nothing may be written.
bool JoinParts(JobRun& run);

// The amount written as the end message shows it: "0:45:12.340".
std::string OffsetText(long long ms);

}  // namespace tivoran
