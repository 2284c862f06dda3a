#pragma once
// Runs one operation on a source text the way GO does once the job has been
// validated: headers built, source loaded, operation run, target written.
#include <string>
#include <string_view>

#include "core/job_run.h"
#include "core/lines.h"
#include "core/target_writer.h"
#include "engine/run_job.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/controls.h"
#include "window/main_window_logic.h"

namespace tivoran::testing {

struct OperationRun {
  ScriptedUi ui;
  Job job;
  RunState state;
  JobRun jobRun{job, state, ui};
  TempDir dir;

  OperationRun() {
    state.values.sourceFps = 25.0;
    state.values.targetFps = 25.0;
  }

  // The target's bytes.
  template <typename Operation>
  std::string Run(std::string_view source, Operation operation) {
    Load(source);
    operation(jobRun);
    CommitTargets(jobRun);
    return ReadFile(state.out.path);
  }

  void Load(std::string_view source) {
    job.sourcePath = dir.Write("source.sub", source);
    job.targetPath = dir.File("target.sub");
    state.source.path = job.sourcePath;
    state.out.path = job.targetPath;
    LoadSourceFile(jobRun);
  }
};

// A whole job through the main window: the option chosen as a click would
// choose it, the source and target named, then GO.
struct WindowJob {
  ScriptedUi ui;
  MainWindowLogic form{ui};
  TempDir dir;

  WindowJob(Control Controls::*option, void (MainWindowLogic::*click)()) {
    Controls& c = form.controls();
    c.SelectOption(c.*option);
    (form.*click)();
  }

  // Names the source after writing it. The window inspects it then; what
  // that shows is not the job's and is forgotten.
  void Source(std::string_view bytes) {
    form.controls().SourcePathEdit.SetText(dir.Write("source.sub", bytes));
    form.controls().TargetPathEdit.SetText(target());
    ui.boxes.clear();
  }
  std::string target() const { return dir.File("target.sub"); }
};

// Lines as a target holds them: joined by CR LF, with no line end after the
// last one.
inline std::string TargetText(std::initializer_list<std::string_view> lines) {
  std::string text = CrLf(lines);
  if (!text.empty()) text.resize(text.size() - 2);
  return text;
}

}  // namespace tivoran::testing
