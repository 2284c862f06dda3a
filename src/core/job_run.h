#pragma once
// One run of a job: the job as given (never changed by the run), the state
// the run works on, and the person it talks to. The state outlives the run:
// the source loaded for one job, or to show its times, is kept for the next
// while the file is unchanged.
#include "core/job.h"
#include "core/run_state.h"
#include "platform/dialogue.h"

namespace tivoran {

struct JobRun {
  JobRun(const Job& job, RunState& state, Dialogue& talk)
      : job(job), state(state), talk(talk), followsLines(talk.FollowsLines()) {}
  JobRun(const JobRun&) = delete;
  JobRun& operator=(const JobRun&) = delete;

  const Job& job;
  RunState& state;
  Dialogue& talk;
  // talk.FollowsLines(), asked once: the reading looks at it every line.
  const bool followsLines;
};

}  // namespace tivoran
