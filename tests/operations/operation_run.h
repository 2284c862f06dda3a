#pragma once
// Runs one operation on a source text the way GO does once the job has been
// validated: headers built, source loaded, operation run, target written.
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

  OperationRun() {
    cx.job.SourceFps = 25.0;
    cx.job.TargetFps = 25.0;
  }

  // The target's bytes.
  std::string Run(std::string_view source, void (*operation)(Context&)) {
    Load(source);
    operation(cx);
    SaveSubFile(cx);
    return ReadFile(cx.job.Target1Path);
  }

  void Load(std::string_view source) {
    cx.job.SourcePath = dir.Write("source.sub", source);
    cx.job.Target1Path = dir.File("target.sub");
    BuildHeaders(cx.job);
    Loadsubfile(cx);
  }
};

// Lines as a target holds them: joined by CR LF, with no line end after the
// last one.
inline std::string TargetText(std::initializer_list<std::string_view> lines) {
  std::string text = CrLf(lines);
  if (!text.empty()) text.resize(text.size() - 2);
  return text;
}

}  // namespace tivoran::testing
