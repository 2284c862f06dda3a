/*
 * Sets the form's controls from an AdjustJob in the order a user would, writes the source into the
 * temporary folder, presses GO and reports which targets appeared and what they hold. Each Run
 * numbers its files, so one runner can do several jobs in a row. The ScriptedUi's boxes are
 * cleared per run, and its event-pump hook is set only while GO runs.
 */
#include "support/adjust_job.h"

#include "platform/files.h"

namespace tivoran::testing {

// The header lines joined by CrLf, for comparing with the start of an SV2 target.
const std::string kSvHeader = CrLf({"[INFORMATION]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[FILEPATH]",
                                    "[DELAY]", "[CD TRACK]", "[COMMENT]", "[END INFORMATION]", "",
                                    "[SUBTITLE]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"});

AdjustOutcome AdjustRunner::Run(const AdjustJob& job) {
  Controls& c = form.controls();
  // mdvd wins when both mdvd and srt are set; with neither, the job is SV2. Each branch both
  // selects the option and calls its click handler, as a real click would.
  if (job.mdvd) {
    c.SelectOption(c.ShiftToMicroDvdOption);
    form.ShiftToMicroDvdClicked();
  } else if (job.srt) {
    c.SelectOption(c.ShiftToSubRipOption);
    form.ShiftToSubRipClicked();
  } else {
    c.SelectOption(c.ShiftToSubViewerOption);
    form.ShiftToSubViewerClicked();
  }
  // The box is set before SplitClicked, so the handler sees the new state.
  c.SplitCheck.Checked = job.split;
  form.SplitClicked();
  c.SignBox.SetText(job.sign);
  c.HoursEdit.SetText(job.hour);
  c.MinutesEdit.SetText(job.min);
  c.SecondsEdit.SetText(job.sec);
  c.HundredthsEdit.SetText(job.msec);
  c.SourceRateBox.SetText(job.fps);
  c.TargetRateBox.SetText(job.targetFps);
  // The counter is raised first, so the first run writes target1-1.txt and the second
  // target1-2.txt; earlier files stay in the folder.
  const std::string n = std::to_string(++runs_);
  const std::string target1 = dir.File("target1-" + n + ".txt");
  const std::string target2 = dir.File("target2-" + n + ".txt");
  c.TargetPathEdit.SetText(target1);
  c.SecondTargetPathEdit.SetText(target2);
  sourcePath = dir.Write("source-" + n + ".sub", job.source);
  c.SourcePathEdit.SetText(sourcePath);
  form.SetCutMarks(job.cutMarks);

  ui.boxes.clear();
  ui.onProcessMessages = [&] {
    // The label's text is compared with the number, so the default 0 never stops. With 3, Stop is
    // pressed at the pump where the label reads "3".
    if (job.stopAfterLine > 0 && c.LinesReadLabel.Text() == std::to_string(job.stopAfterLine)) {
      form.StopClicked();
    }
    if (job.duringJob) job.duringJob(form);
  };
  form.GoClicked();
  // The hook captures job and c by reference; clearing it keeps later pumps from touching a job
  // that Run no longer holds.
  ui.onProcessMessages = nullptr;

  AdjustOutcome out;
  // The flags tell a target that was never written from one written empty.
  out.target1Written = FileExists(target1);
  out.target2Written = FileExists(target2);
  if (out.target1Written) out.target1 = ReadFile(target1);
  if (out.target2Written) out.target2 = ReadFile(target2);
  return out;
}

}  // namespace tivoran::testing
