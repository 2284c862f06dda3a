/*
 * Drives the main window from its control data. MainWindowLogic reads the controls into a Job and
 * runs the helpers (first and last reference time, cut placement from two videos, validation and
 * the job itself) through JobRun. JobRun works with the shared state and with a JobDialogue that
 * forwards boxes and progress to the Ui; the results are then written back into the controls. Most
 * handlers run inside Guard, which turns a Failure or bad_alloc into an error box. While a job
 * runs, jobRunning_ blocks starts of other work, the controls that could change the job are greyed
 * and restored afterwards, and a source path change is deferred until the job ends.
 */
#include "window/main_window_logic.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "core/line_formats.h"
#include "core/lines.h"
#include "core/source_reuse.h"
#include "core/time_codes.h"
#include "engine/job_checks.h"
#include "engine/join_checks.h"
#include "engine/run_job.h"
#include "inspect/reference_times.h"
#include "operations/join.h"
#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/translatable.h"
#include "video/auto_cut.h"
#include "video/avi_info.h"
#include "window/compare_window.h"
#include "window/option_switches.h"
#include "window/point_times.h"
#include "window/target_dialog.h"

namespace tivoran {

namespace {

// Why a source named by the user cannot be read; empty when it is a file.
std::string MissingSourceText(const std::string& path) {
  // A readable file gives empty text; otherwise a folder is told apart from a missing path.
  if (FileExists(path)) return {};
  // The error_code overload keeps is_directory from throwing; a check that fails counts as not a
  // folder.
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return Compose(TR_NOOP("Messages", "\"%1\" is a folder, not a file"), {path});
  return Compose(TR_NOOP("Messages", "\"%1\" does not exist"), {path});
}

// Maps a refused job field to the control that holds it, so the window can put the focus back
// there.
Control& ControlOf(Controls& c, JobField field) {
  switch (field) {
    case JobField::SourcePath:
      return c.SourcePathEdit;
    case JobField::TargetPath:
      return c.TargetPathEdit;
    case JobField::SecondTargetPath:
      return c.SecondTargetPathEdit;
    case JobField::SourceRate:
      return c.SourceRateBox;
    case JobField::TargetRate:
      return c.TargetRateBox;
    case JobField::Hours:
      return c.HoursEdit;
    case JobField::Minutes:
      return c.MinutesEdit;
    case JobField::Seconds:
      return c.SecondsEdit;
    case JobField::Hundredths:
      return c.HundredthsEdit;
    case JobField::Coefficient:
      return c.CoefficientEdit;
    case JobField::JoinPart2:
      return c.JoinPart2Edit;
    case JobField::JoinOffset:
      return c.JoinOffsetEdit;
    // Delay, and any value outside the listed cases, lands on DelayEdit.
    case JobField::Delay:
      break;
  }
  return c.DelayEdit;
}

// Closes the Avi Compare window on every way out of the overlap search.
class CompareWindow {
 public:
  explicit CompareWindow(Ui& ui) : ui_(ui) {}
  // Closing happens in the destructor, so resetting the optional, returning, or leaving by an
  // exception all close the window.
  ~CompareWindow() { ui_.CloseCompareWindow(controls); }
  CompareWindow(const CompareWindow&) = delete;
  CompareWindow& operator=(const CompareWindow&) = delete;
  CompareControls controls;

 private:
  Ui& ui_;
};

}  // namespace

// Each of the dialogue's box and input calls forwards unchanged to the owning window's Ui.
Answer MainWindowLogic::JobDialogue::Box(BoxKind kind, Buttons buttons, const std::string& text,
                                         const std::string& title) {
  return window_.ui_.Box(kind, buttons, text, title);
}

void MainWindowLogic::JobDialogue::JobDone(const std::string& text,
                                           const std::vector<std::string>& written) {
  window_.ui_.JobDone(text, written);
}

std::string MainWindowLogic::JobDialogue::InputBox(const std::string& caption,
                                                   const std::string& prompt,
                                                   const std::string& defaultText) {
  return window_.ui_.InputBox(caption, prompt, defaultText);
}

// Each report rescales the bar to the job's end, shows the lines read and processes messages; this
// is where a Stop click can arrive during a job.
void MainWindowLogic::JobDialogue::Progress(const JobProgress& progress) {
  Controls& c = window_.controls_;
  c.ProgressBar.Max = progress.end;
  c.ProgressBar.Position = progress.position;
  c.LinesReadLabel.SetText(IntToStr(progress.linesRead));
  window_.ui_.ProcessMessages();
}

MainWindowLogic::MainWindowLogic(Ui& ui) : ui_(ui) {
  // While a job runs, the source edit's hook only marks the reload as pending, and RunFromWindow
  // replays it once the job ends. Outside a job, the reload runs under Guard, so a failure shows a
  // box instead of leaving the SetText caller by an exception.
  controls_.SourcePathEdit.OnChange = [this] {
    if (jobRunning_) {
      sourceChangePending_ = true;
      return;
    }
    Guard([this] { SourceChanged(); });
  };
  controls_.ConvertToBox.OnChange = [this] { ConvertToChanged(); };
  controls_.PointsEdit.OnChange = [this] { ShowPointTimes(); };
  // This runs after the hooks are in place.
  WindowCreated();
}

// Only Failure and bad_alloc are caught; any other exception reaches the caller.
void MainWindowLogic::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Failure& failure) {
    ShowError(ui_, failure.what());
  } catch (const std::bad_alloc&) {
    ShowError(ui_, TR_NOOP("Messages", "Out of memory"));
  }
}

// The first checked option in this order decides the operation; when none of them is checked, the
// operation is Shift, so each of the three adjust options gives Shift with shiftTo naming its
// format.
Job MainWindowLogic::JobFromControls() const {
  const Controls& c = controls_;
  Job job;
  if (c.FrameRateOption.Checked) {
    job.operation = Operation::ChangeFrameRate;
  } else if (c.ExpandDelaysOption.Checked) {
    job.operation = Operation::ExpandDelays;
  } else if (c.FilterOption.Checked) {
    job.operation = Operation::FilterHearingImpaired;
  } else if (c.ConvertOption.Checked) {
    job.operation = Operation::Convert;
  } else if (c.SynchronizeOption.Checked) {
    job.operation = Operation::Synchronize;
    job.syncPoints = PointTexts(c.PointsEdit.Text());
  } else if (c.JoinOption.Checked) {
    job.operation = Operation::Join;
    job.joinPart2Path = c.JoinPart2Edit.Text();
    job.joinOffset = c.JoinOffsetEdit.Text();
  } else {
    job.operation = Operation::Shift;
  }
  // shiftTo is set for every operation; with neither MicroDVD nor SubRip checked, it is SubViewer.
  job.shiftTo = c.ShiftToMicroDvdOption.Checked ? SubtitleFormat::MicroDvd
                : c.ShiftToSubRipOption.Checked ? SubtitleFormat::SubRip
                                                : SubtitleFormat::SubViewer;
  job.convertTo = ConversionFormat(c.ConvertToBox.Text());
  job.sourcePath = c.SourcePathEdit.Text();
  job.targetPath = c.TargetPathEdit.Text();
  job.secondTargetPath = c.SecondTargetPathEdit.Text();
  // A greyed Split check box splits nothing, whatever its check mark.
  job.split = c.SplitCheck.Checked && c.SplitCheck.Enabled;
  // Cut marks placed for a split are no part of a join's part 1.
  if (job.operation != Operation::Join) job.cutMarks = cutMarks_;
  // The reference time is read only while the hour edit is enabled; otherwise firstTime and
  // shiftBy keep their Job defaults.
  if (c.HoursEdit.Enabled) {
    job.firstTime = TimeFields{c.SignBox.Text(), c.HoursEdit.Text(), c.MinutesEdit.Text(),
                               c.SecondsEdit.Text(), c.HundredthsEdit.Text()};
    job.shiftBy = c.ShiftModeBox.Text() == "shift by";
  }
  job.sourceRate = c.SourceRateBox.Text();
  job.sourceRateInUse = c.SourceRateBox.Enabled;
  job.targetRate = c.TargetRateBox.Text();
  job.targetRateInUse = c.TargetRateBox.Enabled;
  // When the Use text holds "time", the coefficient edit's text goes to lastTime instead of
  // coefficient, and the other field keeps its default. With Use unchecked, the method is ByRates
  // but the text is still copied.
  const bool toTime = c.UseBox.Text().find("time") != std::string::npos;
  job.frameRateMethod = !c.UseCheck.Checked ? FrameRateMethod::ByRates
                        : toTime            ? FrameRateMethod::ToLastTime
                                            : FrameRateMethod::ByCoefficient;
  (toTime ? job.lastTime : job.coefficient) = c.CoefficientEdit.Text();
  job.lastTimeShown = c.LastTimeLabel.Text();
  job.delay = c.DelayEdit.Text();
  return job;
}

void MainWindowLogic::WindowCreated() {
  controls_.ChooseSourceButton.Hint = TR_NOOP("MainWindow", "Open source file");
}

void MainWindowLogic::ShiftToSubViewerClicked() { tivoran::ShiftToSubViewerClicked(controls_); }
void MainWindowLogic::ShiftToMicroDvdClicked() { tivoran::ShiftToMicroDvdClicked(controls_); }
void MainWindowLogic::ShiftToSubRipClicked() { tivoran::ShiftToSubRipClicked(controls_); }
void MainWindowLogic::ExpandDelaysClicked() { tivoran::ExpandDelaysClicked(controls_); }
void MainWindowLogic::FilterClicked() { tivoran::FilterClicked(controls_); }
void MainWindowLogic::FrameRateClicked() { tivoran::FrameRateClicked(controls_); }
void MainWindowLogic::ConvertClicked() { tivoran::ConvertClicked(controls_); }
void MainWindowLogic::SynchronizeClicked() { tivoran::SynchronizeClicked(controls_); }
void MainWindowLogic::JoinClicked() { tivoran::JoinClicked(controls_); }
void MainWindowLogic::SplitClicked() { tivoran::SplitClicked(controls_); }
void MainWindowLogic::UseClicked() { tivoran::UseClicked(controls_); }
void MainWindowLogic::ConvertToChanged() { tivoran::ConvertToChanged(controls_); }

std::string MainWindowLogic::SeekLast() {
  Controls& c = controls_;
  // A path that is no file gives the unknown text without touching the labels.
  if (!FileExists(c.SourcePathEdit.Text())) return kUnknownTime;
  // "-------" shows only while the search works: a failure puts "<unknown>"
  // back rather than leave the marker for the validation to read as a time.
  c.LastTimeLabel.SetText("-------");
  Job job = JobFromControls();
  try {
    JobRun run(job, state_, dialogue_);
    // JobRun may rewrite job.sourceRate, so the rate box is written back from it on success and on
    // failure.
    std::string last = LastTimeOfChosenSource(run, job.sourceRate);
    // A MicroDVD source that states its frame rate fills the rate box; the
    // user sees it there and may change it.
    c.SourceRateBox.SetText(job.sourceRate);
    return last;
  } catch (...) {
    c.SourceRateBox.SetText(job.sourceRate);
    if (c.LastTimeLabel.Text() == "-------") c.LastTimeLabel.SetText(kUnknownTime);
    throw;
  }
}

// Everything tied to the previous source is cleared first (first time label, cut marks, read
// cursor and source count), so a source that fails to load keeps none of it. The coefficient edit
// receives the last time label's text on both paths.
void MainWindowLogic::SourceChanged() {
  Controls& c = controls_;
  c.FirstTimeLabel.SetText("");
  cutMarks_.reset();
  state_.readCursor = 0;
  state_.source.count = 0;

  const std::string path = c.SourcePathEdit.Text();
  // A source that cannot be read is told of once, when GO validates it.
  if (!FileExists(path) || !SourceProblem(path).empty()) {
    c.LastTimeLabel.SetText(kUnknownTime);
    c.CoefficientEdit.SetText(c.LastTimeLabel.Text());
    ShowPointTimes();
    return;
  }
  // state_.source.path changes only for a readable source.
  state_.source.path = path;
  c.LastTimeLabel.SetText(SeekLast());
  c.CoefficientEdit.SetText(c.LastTimeLabel.Text());
  ShowPointTimes();
}

void MainWindowLogic::ChooseSourceClicked() {
  Guard([this] {
    if (auto path = ui_.OpenDialog(SourceDialog(controls_)))
      controls_.SourcePathEdit.SetText(*path);
  });
  // The first time label is cleared even when the dialog is cancelled or the same path is chosen
  // again, which runs no OnChange.
  controls_.FirstTimeLabel.SetText("");
}

void MainWindowLogic::ChooseTargetClicked() { ChooseTarget(controls_.TargetPathEdit); }

void MainWindowLogic::ChooseSecondTargetClicked() { ChooseTarget(controls_.SecondTargetPathEdit); }

void MainWindowLogic::ChooseJoinPart2Clicked() {
  Guard([this] {
    if (auto path = ui_.OpenDialog(controls_.SourceFileDialog)) {
      controls_.JoinPart2Edit.SetText(*path);
    }
  });
}

void MainWindowLogic::JoinOffsetClicked() {
  if (jobRunning_) return;
  Guard([this] {
    Controls& c = controls_;
    c.VideoPartDialog.Title = "Open PART 1";
    std::optional<std::string> part1 = ui_.OpenDialog(c.VideoPartDialog);
    if (!part1) return;
    if (std::optional<long long> ms = Part1VideoLengthMs(ui_, *part1)) {
      // Without a readable length, the offset edit keeps its text.
      c.JoinOffsetEdit.SetText(OffsetText(*ms));
    }
  });
}

void MainWindowLogic::ChooseTarget(Control& edit) {
  const FileDialogSpec dialog = TargetDialog(controls_);
  // The chosen path gets its extension from the same dialog spec the save dialog used.
  if (auto path = ui_.SaveDialog(dialog)) edit.SetText(WithTargetExtension(*path, dialog));
}

void MainWindowLogic::FindFirstTimeClicked() {
  if (jobRunning_) return;
  Guard([this] {
    Controls& c = controls_;
    Job job = JobFromControls();
    JobRun run(job, state_, dialogue_);
    FirstTime first = FirstReferenceTime(run);
    // A missing start shows the problem in a box and leaves the time edits as they are.
    if (!first.start) {
      ShowError(ui_, first.problem);
      return;
    }
    const std::string time = FormatTime(*first.start);
    c.FirstTimeLabel.SetText(time);
    // The four edits are cut from fixed character positions of FormatTime's text, so these
    // positions have to follow that format.
    c.HoursEdit.SetText(MidText(time, 1, 2));
    c.MinutesEdit.SetText(MidText(time, 4, 5));
    c.SecondsEdit.SetText(MidText(time, 7, 8));
    c.HundredthsEdit.SetText(MidText(time, 10, 11));
  });
}

// Opens the source in the desktop's text editor; the path goes to the editor
// as one argument, never through a command line.
void MainWindowLogic::EditSourceClicked() {
  // An empty path and a path that is no file each get their own box before the editor is tried.
  const std::string& path = controls_.SourcePathEdit.Text();
  if (path.empty()) {
    ShowError(ui_, TR_NOOP("Messages", "Please choose a source file to edit !"));
    return;
  }
  if (std::string missing = MissingSourceText(path); !missing.empty()) {
    ShowError(ui_, TR_NOOP("Messages", "Cannot edit the source:") + std::string(CRLF) + missing);
    return;
  }
  Guard([&] { ui_.OpenInEditor(path); });
}

void MainWindowLogic::ReadVideoRateClicked() {
  Guard([this] {
    Controls& c = controls_;
    std::optional<std::string> path = ui_.OpenDialog(c.VideoRateDialog);
    if (!path) return;
    // The rate read goes to the target box when the MicroDVD adjust option is checked, and to the
    // source box otherwise; an unreadable rate changes nothing.
    if (std::optional<std::string> rate = VideoFrameRateText(*path)) {
      (c.ShiftToMicroDvdOption.Checked ? c.TargetRateBox : c.SourceRateBox).SetText(*rate);
    }
  });
}

// Part 1 is chosen here; choosing part 2 and the search are steps that PlaceCutsFromVideos calls,
// and their outcome fills the cut marks and the reference time fields.
void MainWindowLogic::AutoClicked() {
  if (jobRunning_) return;
  Guard([this] {
    Controls& c = controls_;
    c.ProgressBar.Position = 0;
    c.LinesReadLabel.SetText("0");
    // A Stop pressed in an earlier job or search does not stop this one.
    stopRequested_ = false;
    c.VideoPartDialog.Title = TR_NOOP("FileDialog", "Open PART 1");
    std::optional<std::string> part1 = ui_.OpenDialog(c.VideoPartDialog);
    if (!part1) return;
    // Cut marks placed before do not outlive a run that fails.
    cutMarks_.reset();

    // The steps capture this by reference and run only inside this handler; if the window is still
    // open when the handler leaves by any path, the destructor closes it.
    std::optional<CompareWindow> compare;
    CutVideoSteps steps;
    steps.choosePart2 = [&]() -> std::optional<std::string> {
      // The window is opened before the part 2 dialog and closed again if that part is cancelled
      // or cannot be read.
      compare.emplace(ui_);
      compare->controls.Part1PathEdit.SetText(*part1);
      c.VideoPartDialog.Title = TR_NOOP("FileDialog", "Open PART 2");
      std::optional<std::string> part2 = ui_.OpenDialog(c.VideoPartDialog);
      if (!part2 || !VideoFileProblem(*part2).empty()) compare.reset();
      return part2;
    };
    steps.search = [&](const std::string&, const std::string& part2) {
      // compare must hold a window here, which choosePart2 leaves open only for a readable part 2.
      CompareControls& w = compare->controls;
      w.Part2PathEdit.SetText(part2);
      ui_.ShowCompareWindow(w);
      // Stop ends the search; the scan after it then ends at once as well.
      stopRequested_ = false;
      // The flag is passed by address, so a Stop clicked during the search's message processing is
      // seen at its next visit or poll.
      SearchOutcome outcome = SearchInCompareWindow(ui_, w, &stopRequested_);
      compare.reset();
      return outcome;
    };
    Job job = JobFromControls();
    JobRun run(job, state_, dialogue_);
    std::optional<CutPlacement> placed = PlaceCutsFromVideos(run, *part1, steps);
    // A failed or cancelled placement returns with cutMarks_ still reset.
    if (!placed) return;
    cutMarks_ = placed->marks;
    // The fields are written whole, so that nothing typed before stays.
    const TimeFields fields = OffsetFields(placed->offset);
    c.SignBox.SetText(fields.sign);
    c.HoursEdit.SetText(fields.hours);
    c.MinutesEdit.SetText(fields.minutes);
    c.SecondsEdit.SetText(fields.seconds);
    c.HundredthsEdit.SetText(fields.hundredths);
  });
}

// greyed_ records each control with the enabled state it had when greyed, and the false call
// restores exactly those states; calls must pair true then false, or the recorded states would
// already be greyed.
void MainWindowLogic::GreyWhileRunning(bool running) {
  Controls& c = controls_;
  if (running) {
    // What would change the job, or start another one, while it runs.
    for (Control* control : {&c.SourcePathEdit,
                             &c.ChooseSourceButton,
                             &c.FindFirstTimeButton,
                             &c.TargetPathEdit,
                             &c.ChooseTargetButton,
                             &c.SplitCheck,
                             &c.AutoButton,
                             &c.SecondTargetPathEdit,
                             &c.ChooseSecondTargetButton,
                             &c.SignBox,
                             &c.HoursEdit,
                             &c.HoursArrows,
                             &c.MinutesEdit,
                             &c.MinutesArrows,
                             &c.SecondsEdit,
                             &c.SecondsArrows,
                             &c.HundredthsEdit,
                             &c.HundredthsArrows,
                             &c.ShiftModeBox,
                             &c.GoButton,
                             &c.ShiftToSubViewerOption,
                             &c.ShiftToMicroDvdOption,
                             &c.ShiftToSubRipOption,
                             &c.ExpandDelaysOption,
                             &c.DelayEdit,
                             &c.FilterOption,
                             &c.FrameRateOption,
                             &c.ConvertOption,
                             &c.ConvertToBox,
                             &c.SynchronizeOption,
                             &c.PointsEdit,
                             &c.JoinOption,
                             &c.JoinPart2Edit,
                             &c.ChooseJoinPart2Button,
                             &c.JoinOffsetEdit,
                             &c.JoinOffsetButton,
                             &c.SoundSyncButton,
                             &c.ReferenceSyncButton,
                             &c.SourceRateBox,
                             &c.ReadVideoRateButton,
                             &c.TargetRateBox,
                             &c.UseCheck,
                             &c.UseBox,
                             &c.CoefficientEdit}) {
      greyed_.emplace_back(control, control->Enabled);
      control->Enabled = false;
    }
    return;
  }
  for (auto& [control, enabled] : greyed_) control->Enabled = enabled;
  greyed_.clear();
}

// Resets the progress display and the stop flag, rewrites decimal commas as dots, then reads the
// job from the controls.
Job MainWindowLogic::StartJob() {
  Controls& c = controls_;
  c.CutFoundLabel.Enabled = false;
  c.ProgressBar.Position = 0;
  c.ProgressBar.Step = 1;
  c.LinesReadLabel.SetText("0");
  c.RefusedField = nullptr;
  stopRequested_ = false;
  // The window shows a rate typed with a decimal comma as the job reads it.
  for (Control* box : {&c.SourceRateBox, &c.TargetRateBox, &c.DelayEdit}) {
    box->SetText(DecimalCommaToDot(box->Text()));
  }
  // In the last-time method, the coefficient edit is left as typed.
  if (c.UseBox.Text().find("time") == std::string::npos) {
    c.CoefficientEdit.SetText(DecimalCommaToDot(c.CoefficientEdit.Text()));
  }
  return JobFromControls();
}

// Either part may be absent; with no text, the last time label keeps its text, and RefusedField is
// cleared only by StartJob.
void MainWindowLogic::ShowChecked(const std::optional<JobField>& refused,
                                  const std::optional<std::string>& lastTimeShown) {
  Controls& c = controls_;
  if (lastTimeShown) c.LastTimeLabel.SetText(*lastTimeShown);
  if (refused) c.RefusedField = &ControlOf(c, *refused);
}

// This only validates: StartJob's resets and comma rewriting happen, but no job runs and
// jobRunning_ stays unset.
bool MainWindowLogic::CheckJob() {
  const Job job = StartJob();
  JobRun run(job, state_, dialogue_);
  CheckOutcome outcome = tivoran::CheckJob(run);
  ShowChecked(outcome.refused, outcome.lastTimeShown);
  return outcome.accepted;
}

void MainWindowLogic::GoClicked() {
  if (jobRunning_) return;  // a second job must not start inside the running one
  RunFromWindow(StartJob());
}

void MainWindowLogic::RunFromWindow(const Job& job) {
  Controls& c = controls_;
  {
    // Running's constructor and destructor pair the greying with jobRunning_, so both are undone
    // even when RunJob throws.
    struct Running {
      MainWindowLogic& window;
      explicit Running(MainWindowLogic& w) : window(w) {
        window.jobRunning_ = true;
        window.GreyWhileRunning(true);
      }
      ~Running() {
        window.GreyWhileRunning(false);
        window.jobRunning_ = false;
        // Re-enabled unconditionally, after greyed_ has restored its earlier state, so this button
        // always ends enabled.
        window.controls_.FindFirstTimeButton.Enabled = true;
      }
    } running(*this);
    c.FindFirstTimeButton.Enabled = false;
    // RunJob is not wrapped in Guard; if it throws, the exception passes through after Running has
    // restored the window, and sourceChangePending_ stays set until a later job ends.
    JobOutcome outcome = RunJob(job, state_, dialogue_);
    lastJobAccepted_ = outcome.accepted;
    ShowChecked(outcome.refused, outcome.lastTimeShown);
  }
  // The inner block has ended, so jobRunning_ is false and the deferred reload runs at once
  // instead of being deferred again.
  if (sourceChangePending_) {
    sourceChangePending_ = false;
    Guard([this] { SourceChanged(); });
  }
}

// This only sets the flag, which AutoClicked's search reads through its pointer; StartJob and
// AutoClicked clear it before each run.
void MainWindowLogic::StopClicked() { stopRequested_ = true; }

void MainWindowLogic::TakeSourceArgument(const std::string& path) {
  // SetText runs the source hook, so a readable path loads as if chosen; an empty path returns
  // without a box, and any other unreadable path shows why.
  controls_.SourcePathEdit.SetText(path);
  if (path.empty()) return;
  if (std::string missing = MissingSourceText(path); !missing.empty()) ShowError(ui_, missing);
}

void MainWindowLogic::ExitClicked() {
  // Exit does nothing when no OnClose is set.
  if (OnClose) OnClose();
}

}  // namespace tivoran
