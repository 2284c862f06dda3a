#pragma once
// Runs one adjust job ("Adjust (SV2)", "Adjust (mDVDP)" or "Adjust (SRT)") through GO on a
// source written to a temporary folder, as a user at the window would set
// it up, and gives back the bytes of the targets.
#include <functional>
#include <optional>
#include <string>

#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran::testing {

// The SubViewer header block that an "Adjust (SV2)" target begins with.
extern const std::string kSvHeader;

struct AdjustJob {
  std::string source;  // bytes of the source file
  bool mdvd = false;   // "Adjust (mDVDP)" instead of "Adjust (SV2)"
  bool srt = false;    // "Adjust (SRT)" instead of "Adjust (SV2)"
  bool split = false;  // "Split File", with a second target
  std::string sign = "+";
  std::string hour = "0", min = "0", sec = "0", msec = "0";
  std::string fps = "25.000", targetFps = "25.000";
  int stopAfterLine = 0;  // Stop is pressed once this many lines were read
  std::function<void(MainWindowLogic&)> duringJob = nullptr;  // runs at every event pump of the job
  std::optional<CutMarks> cutMarks = std::nullopt;  // as the Auto button places them before GO
};

struct AdjustOutcome {
  std::string target1;
  std::string target2;
  bool target1Written = false;
  bool target2Written = false;
};

class AdjustRunner {
 public:
  AdjustOutcome Run(const AdjustJob& job);

  ScriptedUi ui;  // queue answers and inputs before Run; boxes of GO after it
  TempDir dir;
  MainWindowLogic form{ui};
  std::string sourcePath;

 private:
  int runs_ = 0;
};

}  // namespace tivoran::testing
