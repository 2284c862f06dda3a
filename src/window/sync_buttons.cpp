// The Synchronize option's own work in the window: the map found from a
// film's sound or from another subtitle, its progress in the bar, and the
// current times of the points typed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/source_reuse.h"
#include "engine/job_checks.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "window/main_window_logic.h"
#include "window/point_times.h"

namespace tivoran {

// The bar shows each phase (the sound decoded, then the subtitles lined up)
// from empty to full, its name where the line count stands. The events are
// processed here: a film's sound takes seconds to decode, and Stop, the
// window's redraws and its other events must not wait for it.
void MainWindowLogic::JobDialogue::PhaseProgress(const char* phase, double done) {
  Controls& c = window_.controls_;
  constexpr int kSteps = 1000;
  if (phase) {
    c.LinesCaption.SetText(std::string(phase) + " :");
    c.ProgressBar.Max = kSteps;
    c.ProgressBar.Position = static_cast<int>(std::lround(std::clamp(done, 0.0, 1.0) * kSteps));
    c.LinesReadLabel.SetText(IntToStr(c.ProgressBar.Position / (kSteps / 100)) + " %");
  } else {
    c.LinesCaption.SetText("Lines :");
    c.ProgressBar.Position = 0;
    c.LinesReadLabel.SetText("0");
  }
  window_.ui_.ProcessMessages();
}

void MainWindowLogic::SoundSyncClicked() { SyncAgainst(controls_.SyncFilmDialog, true); }

void MainWindowLogic::ReferenceSyncClicked() { SyncAgainst(controls_.SyncReferenceDialog, false); }

void MainWindowLogic::SyncAgainst(const FileDialogSpec& dialog, bool film) {
  if (jobRunning_) return;
  Guard([&] {
    // The film or the other release usually lies beside the subtitle.
    FileDialogSpec beside = dialog;
    const std::string& source = controls_.SourcePathEdit.Text();
    if (beside.Folder.empty() && !source.empty()) {
      beside.Folder = std::filesystem::path(source).parent_path().string();
    }
    const std::optional<std::string> chosen = ui_.OpenDialog(beside);
    if (!chosen) return;
    Job job = StartJob();
    job.operation = Operation::Synchronize;
    // The points typed are not read: the map is found, not given.
    job.syncPoints.clear();
    (film ? job.syncFilm : job.syncReference) = *chosen;
    // A break (an ad, a longer intro) is always looked for: it is taken
    // only when it lines the subtitles up clearly better, so the person
    // need not know beforehand whether the film has one.
    job.syncSplit = true;
    RunFromWindow(job);
  });
}

void MainWindowLogic::ShowPointTimes() {
  Controls& c = controls_;
  // The table belongs to the running job; the times are shown again after.
  if (jobRunning_) return;
  std::string text;
  const std::vector<std::string> points = PointTexts(c.PointsEdit.Text());
  const std::string& path = c.SourcePathEdit.Text();
  if (!points.empty() && FileExists(path) && SourceProblem(path).empty()) {
    try {
      const Job job = JobFromControls();
      JobRun run(job, state_, dialogue_);
      state_.source.path = path;
      LoadSource(run);
      if (state_.source.refusal.empty() && state_.source.unreadFormat.empty()) {
        const std::string rate = DecimalCommaToDot(c.SourceRateBox.Text());
        text = PointTimesText(run, points, std::strtod(rate.c_str(), nullptr));
      }
    } catch (const Failure&) {
      // A source that cannot be read is told of when a job reads it.
    }
  }
  c.PointTimesLabel.Hint = text;
  c.PointTimesLabel.SetText(text);
}

}  // namespace tivoran
