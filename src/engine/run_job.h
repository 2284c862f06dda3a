#pragma once
// The job driver: runs one whole job, from the checks to the written targets.
#include <optional>
#include <string>

#include "core/job_run.h"
#include "engine/job_checks.h"

namespace tivoran {

struct JobOutcome {
  // The job passed its checks and its source could be read: it ran (it may
  // have been stopped, or found nothing to write, and said so).
  bool accepted = false;
  // The first field the checks refused.
  std::optional<JobField> refused;
  // The last reference time the window shows, when the checks found it anew.
  std::optional<std::string> lastTimeShown;
};

// Runs a job: checks it, loads its source (or takes the one state holds when
// the file is unchanged), runs the operation and writes the targets, telling
// the person through talk. Failures are told as error boxes, never thrown.
JobOutcome RunJob(const Job& job, RunState& state, Dialogue& talk);

}  // namespace tivoran
