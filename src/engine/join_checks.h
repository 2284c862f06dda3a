#pragma once
// The checks of a join's own values: part 2 and what part 2 moves by.
#include <optional>

#include "core/job_run.h"
#include "engine/job_checks.h"

namespace tivoran {

// Every problem with part 2, the offset or part 1's video, each in an error
// box that names the file or the value; the first field refused, if any.
// Sets state.values.joinOffsetMs when the offset is had.
std::optional<JobField> CheckJoinValues(JobRun& run);

}  // namespace tivoran
