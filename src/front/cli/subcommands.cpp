#include "front/cli/subcommands.h"

#include <charconv>
#include <functional>
#include <ostream>

#include "inspect/source_selection.h"
#include "operations/deaf_filter.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "ui/tform2.h"
#include "video/avi_info.h"
#include "video/overlap.h"

namespace tivoran {

namespace {

constexpr const char* kOverlapQuestion = "Is Part2 overlapping Part1 ?";

// The option button of a job subcommand, clicked first.
void ClickOption(TForm2& form, const CliOptions& o) {
  Controls& c = form.controls();
  if (o.command == "adjust") {
    if (o.mdvd || o.adjustTo == "microdvd") {
      c.SelectOption(c.MiniD);
      form.MiniDClick();
    } else if (o.adjustTo == "subrip") {
      c.SelectOption(c.SubR);
      form.SubRClick();
    } else {
      c.SelectOption(c.SubV);
      form.SubVClick();
    }
  } else if (o.command == "convert") {
    c.SelectOption(c.MDP2SV2);
    form.MDP2SV2Click();
  } else if (o.command == "framerate") {
    c.SelectOption(c.frchng);
    form.frchngClick();
  } else if (o.command == "expand") {
    c.SelectOption(c.delexp);
    form.delexpClick();
  } else if (o.command == "filter") {
    c.SelectOption(c.deaffilter);
    form.deaffilterClick();
  }
}

// Whether two rate texts give the same rate ("25" and "25.000" do).
bool SameRate(const std::string& a, const std::string& b) {
  double x = 0.0, y = 0.0;
  const auto [endA, errA] = std::from_chars(a.data(), a.data() + a.size(), x);
  const auto [endB, errB] = std::from_chars(b.data(), b.data() + b.size(), y);
  if (errA != std::errc() || errB != std::errc() || endA != a.data() + a.size() ||
      endB != b.data() + b.size()) {
    return a == b;
  }
  return x == y;
}

// An explicit --fps is typed once the source is chosen, as a user edits the
// rate box that a MicroDVD rate line has filled: it wins, and the run says
// so when the two differ and the job reads the box.
void TypeSourceRate(TForm2& form, const CliOptions& o) {
  Context& cx = form.context();
  Controls& c = cx.controls;
  if (!o.fpsGiven) return;
  const std::string stated = cx.job.SourceRateLine;
  c.framerate.SetText(o.fps);
  if (stated.empty() || SameRate(stated, o.fps)) return;
  if (c.framerate.Enabled) {
    ShowMessage(cx.ui, "The source states a frame rate of " + stated + " ({1}{1}" + stated +
                           "); --fps " + o.fps + " is used.");
  }
  // The last reference time was found at the stated rate: find it again.
  try {
    std::string last;
    SeekLast(cx, last, false);
    c.slrt.SetText(last);
    if (o.coef.empty() && o.lastTime.empty()) c.coefedit.SetText(last);
  } catch (const Failure&) {
    // A rate that cannot count frames: GO refuses it with its own box.
    c.slrt.SetText(kUnknownTime);
  }
}

// The clicks of a job, in the order a user at the window makes them.
int RunJob(const CliOptions& o, TerminalUi& ui) {
  TForm2 form(ui);
  Controls& c = form.controls();
  ClickOption(form, o);
  if (!o.target2.empty()) {
    c.Split.Checked = true;
    form.SplitClick();
  }
  c.framerate.SetText(o.fps);
  c.tframerate.SetText(o.targetFps);
  if (o.ref) {
    if (o.ref->sign) c.Sign.SetText(*o.ref->sign);
    c.Hour.SetText(o.ref->hour);
    c.Min.SetText(o.ref->min);
    c.Sec.SetText(o.ref->sec);
    c.mSec.SetText(o.ref->hundredths);
  }
  c.Edit2.SetText(o.target);
  if (!o.target2.empty()) c.Edit3.SetText(o.target2);
  c.Edit1.SetText(o.source);
  if (!o.coef.empty() || !o.lastTime.empty()) {
    c.coefchk.Checked = true;
    form.coefchkClick();
    c.use.SetText(o.coef.empty() ? "last ref. time" : "coefficient");
    c.coefedit.SetText(o.coef.empty() ? o.lastTime : o.coef);
  }
  if (!o.delay.empty()) c.delay.SetText(o.delay);
  if (o.command == "convert") c.convto.SetText(ConvtoText(o.convertTo));
  TypeSourceRate(form, o);
  if (o.command == "filter") {
    ui.fixedAnswers[std::string(kConfirmEachDetection)] = o.confirm ? Answer::Yes : Answer::No;
  }
  if (!o.autoPart1.empty()) {
    ui.dialogPaths.push_back(o.autoPart1);
    ui.fixedAnswers[kOverlapQuestion] = o.autoPart2.empty() ? Answer::No : Answer::Yes;
    if (!o.autoPart2.empty()) ui.dialogPaths.push_back(o.autoPart2);
    form.AutoClick();
    ui.dialogPaths.clear();
    // The cuts were asked for: a job without them would split nowhere, or at
    // marks the user did not mean. The box shown said why.
    if (!form.job().CutLinesAdded) return 1;
  }
  form.GOClick();
  return ui.ErrorShown() || !form.job().JobValid ? 1 : 0;
}

std::string Known(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos ? "<unknown>" : text;
}

int RunTimes(const CliOptions& o, TerminalUi& ui, std::ostream& out) {
  TForm2 form(ui);
  Controls& c = form.controls();
  c.framerate.SetText(o.fps);
  c.tframerate.SetText(o.targetFps);
  c.Edit1.SetText(o.source);
  TypeSourceRate(form, o);
  form.FindFRTClick();
  out << "first reference time: " << Known(c.dispfilert.Text()) << '\n';
  out << "last reference time: " << Known(c.slrt.Text()) << '\n';
  return ui.ErrorShown() ? 1 : 0;
}

// Runs one step of a subcommand that is not a window handler; a failure is
// shown in an error box as a handler would show it.
bool Step(TerminalUi& ui, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const Failure& failure) {
    ShowError(ui, failure.what());
    return false;
  }
}

int RunAvi(const CliOptions& o, TerminalUi& ui, std::ostream& out) {
  // The window's routines pass over a missing video in silence; a command
  // line that prints nothing useful must say why.
  if (!FileExists(o.source)) {
    ShowError(ui, "Video file does not exist");
    return 1;
  }
  TForm2 form(ui);
  Context& cx = form.context();
  bool done = Step(ui, [&] {
    ReadFrameRate(cx, o.source);
    out << "frame rate: " << cx.controls.framerate.Text() << '\n';
    int duration = GetVideoTime(cx, o.source);
    out << "duration: " << duration << " cs\n";
    if (auto facts = DescribeVideo(o.source)) {
      out << "frames: " << facts->frames << '\n';
      out << "size: " << facts->width << "x" << facts->height << '\n';
    }
  });
  return done && !ui.ErrorShown() ? 0 : 1;
}

int RunCompare(const CliOptions& o, TerminalUi& ui, std::ostream& out) {
  CompareControls window;
  window.Edit1.SetText(o.source);
  window.Edit2.SetText(o.target);
  bool done = Step(ui, [&] { cmpr(ui, window); });
  if (done) {
    if (!window.Label3.Text().empty()) out << window.Label3.Text() << '\n';
    out << "search frame: " << window.SearchFrame << '\n';
    if (!window.Label4.Text().empty()) out << window.Label4.Text() << '\n';
  }
  // A stream that could not be loaded leaves no outcome: the search was not done.
  bool searched = !window.Label4.Text().empty();
  return done && searched && !ui.ErrorShown() ? 0 : 1;
}

}  // namespace

std::string ConvtoText(const std::string& to) {
  if (to == "subviewer") return "SubViewer 2.0";
  if (to == "microdvd") return "MicroDVDPlayer";
  if (to == "subrip") return "SubRip";
  if (to == "ssa") return "SSA-substation alpha";
  return to;
}

int RunSubcommand(const CliOptions& o, TerminalUi& ui, std::ostream& out) {
  if (o.command == "times") return RunTimes(o, ui, out);
  if (o.command == "avi") return RunAvi(o, ui, out);
  if (o.command == "compare") return RunCompare(o, ui, out);
  return RunJob(o, ui);
}

}  // namespace tivoran
