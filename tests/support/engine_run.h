#pragma once
// A run of the engine outside the window: a job value, the state it works
// on, and the dialogue it talks through, for tests of the routines below GO.
#include "core/job_run.h"

namespace tivoran::testing {

struct EngineRun {
  explicit EngineRun(Dialogue& talk) : run(job, state, talk) {}
  // The routines below GO take the run.
  operator JobRun&() { return run; }
  Job job;
  RunState state;
  JobRun run;
};

}  // namespace tivoran::testing
