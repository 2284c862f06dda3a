#pragma once
// What every routine of the main window works on: the job state, the
// controls and the front end's Ui. The main window (TForm2) owns it; nothing
// is global.
#include "core/job_state.h"
#include "platform/controls.h"
#include "platform/ui.h"

namespace tivoran {

struct Context {
  explicit Context(Ui& ui) : ui(ui) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  JobState job;
  Controls controls;
  Ui& ui;
  // A job (GO) is running: a second GO is refused until it returns.
  bool JobRunning = false;
};

}  // namespace tivoran
