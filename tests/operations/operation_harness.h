#pragma once
// Runs one operation the way GO does after a successful validation: the job
// fields set, the headers built, the source loaded, the operation run and the
// target written.
#include <functional>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/lines.h"
#include "core/target_writer.h"
#include "jobs/go.h"
#include "support/files.h"
#include "support/scripted_ui.h"

namespace tivoran::testing {

struct OperationRun {
  ScriptedUi ui;
  Context cx{ui};
  TempDir dir;

  // Prepares a job on the given source bytes; the operation is not run yet.
  void Prepare(std::string_view sourceBytes, double sourceFps = 25.0, double targetFps = 25.0,
               std::string_view sourceName = "source.txt") {
    std::string source = dir.Write(sourceName, sourceBytes);
    cx.controls.Edit1.SetText(source);
    cx.controls.Edit2.SetText(dir.File("target.txt"));
    cx.job.SourcePath = source;
    cx.job.Target1Path = dir.File("target.txt");
    cx.job.SourceFps = sourceFps;
    cx.job.TargetFps = targetFps;
    cx.job.ShiftBase = kShiftBaseUnset;
    cx.controls.cpl.SetText("0");
    BuildHeaders(cx.job);
    Loadsubfile(cx);
  }

  // Runs the operation, writes target 1 and gives its bytes.
  std::string Finish(const std::function<void(Context&)>& operation) {
    operation(cx);
    SaveSubFile(cx);
    return ReadFile(cx.job.Target1Path);
  }
};

}  // namespace tivoran::testing
