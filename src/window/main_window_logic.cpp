#include "window/main_window_logic.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "core/lines.h"
#include "core/source_reuse.h"
#include "core/time_codes.h"
#include "core/line_formats.h"
#include "engine/job_checks.h"
#include "engine/run_job.h"
#include "inspect/source_selection.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "video/auto_cut.h"
#include "video/avi_info.h"
#include "window/compare_window.h"
#include "window/option_switches.h"
#include "window/target_dialog.h"

namespace tivoran {

namespace {

// Why a source named by the user cannot be read; empty when it is a file.
std::string MissingSourceText(const std::string& path) {
  if (FileExists(path)) return {};
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return "\"" + path + "\" is a folder, not a file";
  return "\"" + path + "\" does not exist";
}

Control& ControlOf(Controls& c, JobField field) {
  switch (field) {
    case JobField::SourcePath:
      return c.Edit1;
    case JobField::TargetPath:
      return c.Edit2;
    case JobField::SecondTargetPath:
      return c.Edit3;
    case JobField::SourceRate:
      return c.framerate;
    case JobField::TargetRate:
      return c.tframerate;
    case JobField::Hours:
      return c.Hour;
    case JobField::Minutes:
      return c.Min;
    case JobField::Seconds:
      return c.Sec;
    case JobField::Hundredths:
      return c.mSec;
    case JobField::Coefficient:
      return c.coefedit;
    case JobField::Delay:
      break;
  }
  return c.delay;
}

// Closes the Avi Compare window on every way out of the overlap search.
class CompareWindow {
 public:
  explicit CompareWindow(Ui& ui) : ui_(ui) {}
  ~CompareWindow() { ui_.CloseCompareWindow(controls); }
  CompareWindow(const CompareWindow&) = delete;
  CompareWindow& operator=(const CompareWindow&) = delete;
  CompareControls controls;

 private:
  Ui& ui_;
};

}  // namespace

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

void MainWindowLogic::JobDialogue::Progress(const JobProgress& progress) {
  Controls& c = window_.controls_;
  c.PB.Max = progress.end;
  c.PB.Position = progress.position;
  c.cpl.SetText(IntToStr(progress.linesRead));
  window_.ui_.ProcessMessages();
}

MainWindowLogic::MainWindowLogic(Ui& ui) : ui_(ui) {
  controls_.Edit1.OnChange = [this] {
    if (jobRunning_) {
      sourceChangePending_ = true;
      return;
    }
    Guard([this] { SourceChanged(); });
  };
  controls_.convto.OnChange = [this] { convtoChanged(); };
  FormCreate();
}

void MainWindowLogic::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Failure& failure) {
    ShowError(ui_, failure.what());
  } catch (const std::bad_alloc&) {
    ShowError(ui_, "Out of memory");
  }
}

Job MainWindowLogic::JobFromControls() const {
  const Controls& c = controls_;
  Job job;
  if (c.frchng.Checked) {
    job.operation = Operation::ChangeFrameRate;
  } else if (c.delexp.Checked) {
    job.operation = Operation::ExpandDelays;
  } else if (c.deaffilter.Checked) {
    job.operation = Operation::FilterHearingImpaired;
  } else if (c.MDP2SV2.Checked) {
    job.operation = Operation::Convert;
  } else {
    job.operation = Operation::Shift;
  }
  job.shiftTo = c.MiniD.Checked ? SubtitleFormat::MicroDvd
                : c.SubR.Checked ? SubtitleFormat::SubRip
                                 : SubtitleFormat::SubViewer;
  job.convertTo = ConversionFormat(c.convto.Text());
  job.sourcePath = c.Edit1.Text();
  job.targetPath = c.Edit2.Text();
  job.secondTargetPath = c.Edit3.Text();
  // A greyed Split check box splits nothing, whatever its check mark.
  job.split = c.Split.Checked && c.Split.Enabled;
  job.cutMarks = cutMarks_;
  if (c.Hour.Enabled) {
    job.firstTime = TimeFields{c.Sign.Text(), c.Hour.Text(), c.Min.Text(), c.Sec.Text(),
                               c.mSec.Text()};
  }
  job.sourceRate = c.framerate.Text();
  job.sourceRateInUse = c.framerate.Enabled;
  job.targetRate = c.tframerate.Text();
  job.targetRateInUse = c.tframerate.Enabled;
  const bool toTime = c.use.Text().find("time") != std::string::npos;
  job.frameRateMethod = !c.coefchk.Checked ? FrameRateMethod::ByRates
                        : toTime           ? FrameRateMethod::ToLastTime
                                           : FrameRateMethod::ByCoefficient;
  (toTime ? job.lastTime : job.coefficient) = c.coefedit.Text();
  job.lastTimeShown = c.slrt.Text();
  job.delay = c.delay.Text();
  return job;
}

void MainWindowLogic::FormCreate() { controls_.Button1.Hint = "Open source file"; }

void MainWindowLogic::SubVClick() { tivoran::SubVClick(controls_); }
void MainWindowLogic::MiniDClick() { tivoran::MiniDClick(controls_); }
void MainWindowLogic::SubRClick() { tivoran::SubRClick(controls_); }
void MainWindowLogic::delexpClick() { tivoran::delexpClick(controls_); }
void MainWindowLogic::deaffilterClick() { tivoran::deaffilterClick(controls_); }
void MainWindowLogic::frchngClick() { tivoran::frchngClick(controls_); }
void MainWindowLogic::MDP2SV2Click() { tivoran::MDP2SV2Click(controls_); }
void MainWindowLogic::SplitClick() { tivoran::SplitClick(controls_); }
void MainWindowLogic::coefchkClick() { tivoran::coefchkClick(controls_); }
void MainWindowLogic::convtoChanged() { tivoran::convtoChange(controls_); }

std::string MainWindowLogic::SeekLast(bool takeRateLine) {
  Controls& c = controls_;
  if (!FileExists(c.Edit1.Text())) return kUnknownTime;
  // "-------" shows only while the search works: a failure puts "<unknown>"
  // back rather than leave the marker for the validation to read as a time.
  c.slrt.SetText("-------");
  try {
    Job job = JobFromControls();
    JobRun run(job, state_, dialogue_);
    state_.SourcePath = job.sourcePath;
    LoadSource(run);
    // A MicroDVD source that states its frame rate fills the rate box; the
    // user sees it there and may change it.
    if (takeRateLine && !state_.SourceRateLine.empty()) {
      c.framerate.SetText(state_.SourceRateLine);
      job.sourceRate = state_.SourceRateLine;
    }
    return LastTimeOfTable(run);
  } catch (...) {
    if (c.slrt.Text() == "-------") c.slrt.SetText(kUnknownTime);
    throw;
  }
}

void MainWindowLogic::SourceChanged() {
  Controls& c = controls_;
  c.dispfilert.SetText("");
  cutMarks_.reset();
  state_.ReadCursor = 0;
  state_.SourceCount = 0;

  const std::string path = c.Edit1.Text();
  // A source that cannot be read is told of once, when GO validates it.
  if (!FileExists(path) || !SourceProblem(path).empty()) {
    c.slrt.SetText(kUnknownTime);
    c.coefedit.SetText(c.slrt.Text());
    return;
  }
  state_.SourcePath = path;
  c.slrt.SetText(SeekLast(true));
  c.coefedit.SetText(c.slrt.Text());
}

void MainWindowLogic::Button1Click() {
  Guard([this] {
    if (auto path = ui_.OpenDialog(SourceDialog(controls_))) controls_.Edit1.SetText(*path);
  });
  controls_.dispfilert.SetText("");
}

void MainWindowLogic::Button2Click() { ChooseTarget(controls_.Edit2); }

void MainWindowLogic::Button3Click() { ChooseTarget(controls_.Edit3); }

void MainWindowLogic::ChooseTarget(Control& edit) {
  const FileDialogSpec dialog = TargetDialog(controls_);
  if (auto path = ui_.SaveDialog(dialog)) edit.SetText(WithTargetExtension(*path, dialog));
}

void MainWindowLogic::FindFRTClick() {
  if (jobRunning_) return;
  Guard([this] {
    Controls& c = controls_;
    Job job = JobFromControls();
    JobRun run(job, state_, dialogue_);
    FirstTime first = FirstReferenceTime(run);
    if (!first.start) {
      ShowError(ui_, first.problem);
      return;
    }
    const std::string time = FormatTime(*first.start);
    c.dispfilert.SetText(time);
    c.Hour.SetText(MidText(time, 1, 2));
    c.Min.SetText(MidText(time, 4, 5));
    c.Sec.SetText(MidText(time, 7, 8));
    c.mSec.SetText(MidText(time, 10, 11));
  });
}

// Opens the source in the desktop's text editor; the path goes to the editor
// as one argument, never through a command line.
void MainWindowLogic::EditSourceClick() {
  const std::string& path = controls_.Edit1.Text();
  if (path.empty()) {
    ShowError(ui_, "Please choose a source file to edit !");
    return;
  }
  if (std::string missing = MissingSourceText(path); !missing.empty()) {
    ShowError(ui_, "Cannot edit the source:" + std::string(CRLF) + missing);
    return;
  }
  Guard([&] { ui_.OpenInEditor(path); });
}

void MainWindowLogic::openaviClick() {
  Guard([this] {
    Controls& c = controls_;
    std::optional<std::string> path = ui_.OpenDialog(c.AviOpenDialog);
    if (!path) return;
    if (std::optional<std::string> rate = VideoFrameRateText(*path)) {
      (c.MiniD.Checked ? c.tframerate : c.framerate).SetText(*rate);
    }
  });
}

void MainWindowLogic::AutoClick() {
  if (jobRunning_) return;
  Guard([this] {
    Controls& c = controls_;
    c.PB.Position = 0;
    c.cpl.SetText("0");
    // A Stop pressed in an earlier job or search does not stop this one.
    stopRequested_ = false;
    c.OpenDialog2.Title = "Open PART 1";
    std::optional<std::string> part1 = ui_.OpenDialog(c.OpenDialog2);
    if (!part1) return;
    // Cut marks placed before do not outlive a run that fails.
    cutMarks_.reset();

    std::optional<CompareWindow> compare;
    CutVideoSteps steps;
    steps.choosePart2 = [&]() -> std::optional<std::string> {
      compare.emplace(ui_);
      compare->controls.Edit1.SetText(*part1);
      c.OpenDialog2.Title = "Open PART 2";
      std::optional<std::string> part2 = ui_.OpenDialog(c.OpenDialog2);
      if (!part2 || !VideoFileProblem(*part2).empty()) compare.reset();
      return part2;
    };
    steps.search = [&](const std::string&, const std::string& part2) {
      CompareControls& w = compare->controls;
      w.Edit2.SetText(part2);
      ui_.ShowCompareWindow(w);
      // Stop ends the search; the scan after it then ends at once as well.
      stopRequested_ = false;
      SearchOutcome outcome = SearchInCompareWindow(ui_, w, &stopRequested_);
      compare.reset();
      return outcome;
    };
    Job job = JobFromControls();
    JobRun run(job, state_, dialogue_);
    std::optional<CutPlacement> placed = PlaceCutsFromVideos(run, *part1, steps);
    if (!placed) return;
    cutMarks_ = placed->marks;
    // The fields are written whole, so that nothing typed before stays.
    const TimeFields fields = OffsetFields(placed->offset);
    c.Sign.SetText(fields.sign);
    c.Hour.SetText(fields.hours);
    c.Min.SetText(fields.minutes);
    c.Sec.SetText(fields.seconds);
    c.mSec.SetText(fields.hundredths);
  });
}

void MainWindowLogic::GreyWhileRunning(bool running) {
  Controls& c = controls_;
  if (running) {
    // What would change the job, or start another one, while it runs.
    for (Control* control :
         {&c.Edit1, &c.Button1, &c.FindFRT, &c.Edit2, &c.Button2, &c.Split, &c.Auto, &c.Edit3,
          &c.Button3, &c.Sign, &c.Hour, &c.UpDownHour, &c.Min, &c.UpDownMin, &c.Sec, &c.UpDownSec,
          &c.mSec, &c.UpDownmSec, &c.GO, &c.SubV, &c.MiniD, &c.SubR, &c.delexp, &c.delay,
          &c.deaffilter, &c.frchng, &c.MDP2SV2, &c.convto, &c.framerate, &c.openavi,
          &c.tframerate, &c.coefchk, &c.use, &c.coefedit}) {
      greyed_.emplace_back(control, control->Enabled);
      control->Enabled = false;
    }
    return;
  }
  for (auto& [control, enabled] : greyed_) control->Enabled = enabled;
  greyed_.clear();
}

Job MainWindowLogic::StartJob() {
  Controls& c = controls_;
  c.CutFound.Enabled = false;
  c.PB.Position = 0;
  c.PB.Step = 1;
  c.cpl.SetText("0");
  c.RefusedField = nullptr;
  stopRequested_ = false;
  // The window shows a rate typed with a decimal comma as the job reads it.
  for (Control* box : {&c.framerate, &c.tframerate, &c.delay}) {
    box->SetText(DecimalCommaToDot(box->Text()));
  }
  if (c.use.Text().find("time") == std::string::npos) {
    c.coefedit.SetText(DecimalCommaToDot(c.coefedit.Text()));
  }
  return JobFromControls();
}

void MainWindowLogic::ShowChecked(const std::optional<JobField>& refused,
                                  const std::optional<std::string>& lastTimeShown) {
  Controls& c = controls_;
  if (lastTimeShown) c.slrt.SetText(*lastTimeShown);
  if (refused) c.RefusedField = &ControlOf(c, *refused);
}

bool MainWindowLogic::CheckJob() {
  const Job job = StartJob();
  JobRun run(job, state_, dialogue_);
  CheckOutcome outcome = tivoran::CheckJob(run);
  ShowChecked(outcome.refused, outcome.lastTimeShown);
  return outcome.accepted;
}

void MainWindowLogic::GOClick() {
  if (jobRunning_) return;  // a second job must not start inside the running one
  Controls& c = controls_;
  const Job job = StartJob();
  {
    struct Running {
      MainWindowLogic& window;
      explicit Running(MainWindowLogic& w) : window(w) {
        window.jobRunning_ = true;
        window.GreyWhileRunning(true);
      }
      ~Running() {
        window.GreyWhileRunning(false);
        window.jobRunning_ = false;
        window.controls_.FindFRT.Enabled = true;
      }
    } running(*this);
    c.FindFRT.Enabled = false;
    JobOutcome outcome = RunJob(job, state_, dialogue_);
    lastJobAccepted_ = outcome.accepted;
    ShowChecked(outcome.refused, outcome.lastTimeShown);
  }
  if (sourceChangePending_) {
    sourceChangePending_ = false;
    Guard([this] { SourceChanged(); });
  }
}

void MainWindowLogic::StopClick() { stopRequested_ = true; }

void MainWindowLogic::TakeSourceArgument(const std::string& path) {
  controls_.Edit1.SetText(path);
  if (path.empty()) return;
  if (std::string missing = MissingSourceText(path); !missing.empty()) ShowError(ui_, missing);
}

void MainWindowLogic::_ExitClick() {
  if (OnClose) OnClose();
}

}  // namespace tivoran
