#pragma once
// The checks that may refuse a job, run before any target is touched. Each
// problem is told in its own box, in the order the fields stand in the
// window, and the first field refused is named so that the window can put
// the focus back on it.
#include <optional>
#include <string>

#include "core/job_run.h"

namespace tivoran {

// The fields of a job a check can refuse.
enum class JobField {
  SourcePath,
  TargetPath,
  SecondTargetPath,
  SourceRate,
  TargetRate,
  Hours,
  Minutes,
  Seconds,
  Hundredths,
  Coefficient,  // the coefficient, or the last time wanted
  Delay,
  JoinPart2,   // the second source of a join
  JoinOffset,  // its offset, or the video of part 1 that gives it
};

struct CheckOutcome {
  bool accepted = false;
  std::optional<JobField> refused;
  // The last reference time shown changed: the source was changed on disk
  // since it was chosen, or the time was found again at the rate typed.
  std::optional<std::string> lastTimeShown;
};

CheckOutcome CheckJob(JobRun& run);

// A number typed with a decimal comma ("23,976", as many keyboards type it)
// is read as one written with a dot; only a single comma among digits is
// taken so.
std::string DecimalCommaToDot(std::string text);

}  // namespace tivoran
