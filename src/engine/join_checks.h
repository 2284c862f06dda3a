#pragma once
// The checks of a join's own values: part 2 and what part 2 moves by.
#include <optional>
#include <string>

#include "core/job_run.h"
#include "engine/job_checks.h"

namespace tivoran {

// Every problem with part 2, the offset or part 1's video, each in an error
// box that names the file or the value; the first field refused, if any.
// Sets state.values.joinOffsetMs when the offset is had.
std::optional<JobField> CheckJoinValues(JobRun& run);

// The length of part 1's video in milliseconds, read through the video
// layer (any container); nothing after a box that names the file and says
// why it cannot be had.
std::optional<long long> Part1VideoLengthMs(Dialogue& talk, const std::string& path);

}  // namespace tivoran
