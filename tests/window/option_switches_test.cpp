// The option buttons and the check boxes switch the dependent controls.
#include "window/option_switches.h"

#include <gtest/gtest.h>

#include <map>

#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"
#include "window/up_down.h"

namespace tivoran {
namespace {

using testing::ScriptedUi;

// The enabled state of the controls an option handler switches, as a row of
// flags: delay, convto, Split, Edit3+Button3, Auto, framerate+openavi,
// tframerate, coefchk, coefedit+use, the thirteen time controls (arrows
// included).
struct Row {
  bool delay, convto, split, edit3, autoBtn, frame, tframe, coefchk, coefedit, time;
};

Row Observe(Controls& c) {
  auto both = [](const Control& a, const Control& b) {
    EXPECT_EQ(a.Enabled, b.Enabled);
    return a.Enabled;
  };
  bool time = c.Sign.Enabled;
  for (Control* t : {&c.Hour, &c.Min, &c.Sec, &c.mSec, &c.Label4, &c.Label5, &c.Label6, &c.Label7,
                     &c.UpDownHour, &c.UpDownMin, &c.UpDownSec, &c.UpDownmSec})
    EXPECT_EQ(t->Enabled, time);
  EXPECT_EQ(c.Edit3.InactiveColour, !c.Edit3.Enabled);
  return {c.delay.Enabled,         c.convto.Enabled,
          c.Split.Enabled,         both(c.Edit3, c.Button3),
          c.Auto.Enabled,          both(c.framerate, c.openavi),
          c.tframerate.Enabled,    c.coefchk.Enabled,
          both(c.coefedit, c.use), time};
}

bool operator==(const Row& a, const Row& b) {
  return a.delay == b.delay && a.convto == b.convto && a.split == b.split && a.edit3 == b.edit3 &&
         a.autoBtn == b.autoBtn && a.frame == b.frame && a.tframe == b.tframe &&
         a.coefchk == b.coefchk && a.coefedit == b.coefedit && a.time == b.time;
}

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "delay " << r.delay << " convto " << r.convto << " Split " << r.split << " Edit3 "
            << r.edit3 << " Auto " << r.autoBtn << " frame " << r.frame << " tframe " << r.tframe
            << " coefchk " << r.coefchk << " coefedit " << r.coefedit << " time " << r.time;
}

using Handler = void (*)(Controls&);

// Every switched control starts in the opposite state of the row under
// test, so that "unchanged" and "switched" can be told apart.
void SetAll(Controls& c, bool on) {
  for (Control* x : {&c.delay,    &c.convto,     &c.Split,     &c.Edit3,      &c.Button3,
                     &c.Auto,     &c.framerate,  &c.openavi,   &c.tframerate, &c.coefchk,
                     &c.coefedit, &c.use,        &c.Sign,      &c.Hour,       &c.Min,
                     &c.Sec,      &c.mSec,       &c.Label4,    &c.Label5,     &c.Label6,
                     &c.Label7,   &c.UpDownHour, &c.UpDownMin, &c.UpDownSec,  &c.UpDownmSec})
    x->Enabled = on;
  c.Edit3.InactiveColour = !on;
}

struct MatrixCase {
  const char* name;
  Handler handler;
  bool splitChecked;
  bool coefChecked;
  bool before;  // state of every control before the click
  Row after;
};

class OptionMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(OptionMatrix, SwitchesTheDependentControls) {
  const MatrixCase& m = GetParam();
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  SetAll(c, m.before);
  c.Split.Checked = m.splitChecked;
  c.coefchk.Checked = m.coefChecked;
  m.handler(c);
  EXPECT_EQ(Observe(c), m.after) << m.name;
  // No handler of this kind touches the check marks.
  EXPECT_EQ(c.Split.Checked, m.splitChecked);
  EXPECT_EQ(c.coefchk.Checked, m.coefChecked);
}

constexpr bool T = true, F = false;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Handlers, OptionMatrix, ::testing::Values(
    //          handler          split coef before  delay convto Split Edit3 Auto frame tframe coefchk coefedit time
    MatrixCase{"SubV",       SubVClick,       F, F, T, {F, F, T, T, T, T, F, F, F, T}},
    MatrixCase{"SubV off",   SubVClick,       F, F, F, {F, F, T, F, F, T, F, F, F, T}},
    MatrixCase{"SubV split", SubVClick,       T, F, F, {F, F, T, T, F, T, F, F, F, T}},
    MatrixCase{"SubR",       SubRClick,       F, F, T, {F, F, T, T, T, T, F, F, F, T}},
    MatrixCase{"SubR off",   SubRClick,       F, F, F, {F, F, T, F, F, T, F, F, F, T}},
    MatrixCase{"SubR split", SubRClick,       T, F, F, {F, F, T, T, F, T, F, F, F, T}},
    MatrixCase{"MiniD",      MiniDClick,      F, F, T, {F, F, T, T, T, T, T, T, T, T}},
    MatrixCase{"MiniD off",  MiniDClick,      F, F, F, {F, F, T, F, F, T, T, F, F, T}},
    MatrixCase{"MiniD split",MiniDClick,      T, F, F, {F, F, T, T, F, T, T, F, F, T}},
    MatrixCase{"delexp",     delexpClick,     T, F, F, {T, F, F, F, F, T, F, F, F, F}},
    MatrixCase{"delexp on",  delexpClick,     T, T, T, {T, F, F, F, T, T, F, F, F, F}},
    MatrixCase{"deaf",       deaffilterClick, T, T, T, {F, F, F, F, T, F, F, F, F, F}},
    MatrixCase{"frchng",     frchngClick,     F, F, F, {F, F, F, F, F, T, T, T, F, F}},
    MatrixCase{"frchng coef",frchngClick,     F, T, F, {F, F, F, F, F, T, T, T, T, F}},
    MatrixCase{"frchng keep",frchngClick,     F, F, T, {F, F, F, F, T, T, T, T, T, F}},
    MatrixCase{"MDP2SV2",    MDP2SV2Click,    T, T, T, {F, T, F, F, T, T, F, F, F, F}},
    MatrixCase{"MDP2SV2 off",MDP2SV2Click,    F, F, F, {F, T, F, F, F, T, F, F, F, F}}));
// clang-format on

TEST(Window, StartState) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  EXPECT_EQ(c.Caption, "Tivoran V1.56");
  EXPECT_TRUE(c.SubV.Checked);
  for (Control* o : c.Options()) EXPECT_EQ(o->Checked, o == &c.SubV);
  // "Adjust (SRT)" follows "Adjust (mDVDP)", enabled and not chosen.
  EXPECT_EQ(c.Options()[2], &c.SubR);
  EXPECT_EQ(c.SubR.Text(), "Adjust (SRT)");
  EXPECT_EQ(c.SubR.Hint, "Target(s) = SubRip file(s)");
  std::map<std::string, bool> off = {{"Auto", true},     {"Edit3", true},      {"Button3", true},
                                     {"CutFound", true}, {"delay", true},      {"convto", true},
                                     {"openavi", true},  {"tframerate", true}, {"coefchk", true},
                                     {"use", true},      {"coefedit", true}};
  for (auto [name, control] : c.All()) EXPECT_EQ(control->Enabled, !off.count(name)) << name;
  EXPECT_TRUE(c.Edit3.InactiveColour);
  EXPECT_FALSE(c.Split.Checked);
  EXPECT_FALSE(c.coefchk.Checked);
  // Hints set at creation.
  EXPECT_EQ(c.FindFRT.Hint, "Autodetects first reference time in source file");
  EXPECT_EQ(c.deaffilter.Hint, "Removes empty lines & hearing impaired texts");
  EXPECT_EQ(c.Button1.Hint, "Open source file");
  EXPECT_EQ(c.slrt.Text(), "<unknown>");
  EXPECT_EQ(c.dispfilert.Text(), " ");
  EXPECT_EQ(c.NexTime.Text(), "Reference Time ");
  EXPECT_EQ(c.convto.Items, (std::vector<std::string>{"SubViewer 2.0", "MicroDVDPlayer", "SubRip",
                                                      "SSA-substation alpha"}));
  EXPECT_EQ(c.UpDownHour.Max, 4);
  EXPECT_EQ(c.UpDownmSec.Max, 99);
}

TEST(Window, SplitClickSwitchesTheSecondTargetAndAuto) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  c.CutFound.Enabled = true;
  c.Split.Checked = true;
  form.SplitClick();
  EXPECT_TRUE(c.Edit3.Enabled && c.Button3.Enabled && c.Auto.Enabled);
  EXPECT_FALSE(c.Edit3.InactiveColour);
  EXPECT_FALSE(c.CutFound.Enabled);

  // Filtering switches the split controls off but keeps the mark and Auto;
  // Adjust (SV2) brings them back.
  c.SelectOption(c.deaffilter);
  form.deaffilterClick();
  EXPECT_FALSE(c.Split.Enabled || c.Edit3.Enabled || c.Button3.Enabled);
  EXPECT_TRUE(c.Split.Checked && c.Auto.Enabled);
  form.SubVClick();
  EXPECT_TRUE(c.Split.Enabled && c.Edit3.Enabled && c.Button3.Enabled);

  c.Split.Checked = false;
  form.SplitClick();
  EXPECT_FALSE(c.Edit3.Enabled || c.Button3.Enabled || c.Auto.Enabled);
  EXPECT_TRUE(c.Edit3.InactiveColour);
}

TEST(Window, CoefchkSwitchesBetweenTargetRateAndCoefficient) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  form.frchngClick();
  c.framerate.Enabled = false;
  c.coefchk.Checked = true;
  form.coefchkClick();
  EXPECT_TRUE(c.framerate.Enabled && c.coefedit.Enabled && c.use.Enabled);
  EXPECT_FALSE(c.tframerate.Enabled);
  c.coefchk.Checked = false;
  form.coefchkClick();
  EXPECT_TRUE(c.framerate.Enabled && c.tframerate.Enabled);
  EXPECT_FALSE(c.coefedit.Enabled || c.use.Enabled);
}

TEST(Window, ConvtoTextChoosesTheRateBox) {
  struct {
    const char* text;
    bool dvd;
  } cases[] = {{"MicroDVDPlayer", true}, {"my DVD", true},         {"SubRip", false},
               {"microdvd", false},      {"SubViewer 2.0", false}, {"xDVDx", true}};
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  form.MDP2SV2Click();
  c.openavi.Enabled = false;
  for (auto& k : cases) {
    c.convto.SetText(k.text);
    EXPECT_EQ(c.framerate.Enabled, !k.dvd) << k.text;
    EXPECT_EQ(c.tframerate.Enabled, k.dvd) << k.text;
    EXPECT_FALSE(c.openavi.Enabled) << "openavi is not touched";
  }
  // The option button itself does not apply the rule.
  form.MDP2SV2Click();
  EXPECT_TRUE(c.framerate.Enabled);
  EXPECT_FALSE(c.tframerate.Enabled);
}

TEST(Window, FileDialogButtons) {
  testing::TempDir dir;
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  c.Edit1.SetText("kept.sub");
  ui.boxes.clear();
  c.dispfilert.SetText("00:00:01.00");
  ui.files = {std::nullopt, dir.File("one.sub"), std::nullopt, dir.File("two.sub")};
  form.Button1Click();  // cancelled: Edit1 kept, dispfilert emptied all the same
  EXPECT_EQ(c.Edit1.Text(), "kept.sub");
  EXPECT_EQ(c.dispfilert.Text(), "");
  form.Button2Click();
  form.Button3Click();  // cancelled
  form.Button3Click();
  EXPECT_EQ(c.Edit2.Text(), dir.File("one.sub"));
  EXPECT_EQ(c.Edit3.Text(), dir.File("two.sub"));
  ASSERT_EQ(ui.dialogs.size(), 4u);
  EXPECT_EQ(ui.dialogs[0].Filter, "Sub files|*.sub;*.srt|Text files|*.txt|All files|*.*");
  EXPECT_EQ(ui.dialogs[0].DefaultName, "");
  for (int i : {1, 2, 3}) {
    // The format of the checked option first (Adjust (SV2) at start); the
    // source's own name is not suggested.
    EXPECT_EQ(ui.dialogs[i].Filter, "SubViewer files|*.sub|Sub files|*.sub|All files|*.*");
    EXPECT_EQ(ui.dialogs[i].DefaultName, "");
    EXPECT_EQ(ui.dialogs[i].Title, "");
  }
  EXPECT_EQ(c.AviOpenDialog.Filter,
            "Video files|*.avi;*.mkv;*.mp4;*.m4v;*.mov;*.webm;*.ts;*.m2ts;*.mts;*.mpg;*.mpeg;"
            "*.ogm;*.ogv;*.wmv;*.flv|All files|*.*");
  EXPECT_EQ(c.OpenDialog2.Filter, c.AviOpenDialog.Filter);
}

// Edit opens only an existing file, as one argument, and says why it opens
// nothing; a file named at start that cannot be read is named in a box.
TEST(Window, EditAndTheStartFileSayWhyNothingIsOpened) {
  testing::TempDir dir;
  std::string odd = dir.Write("a \"b\" & $(c).sub", "x");
  const std::string missing = dir.File("missing.sub");
  struct {
    std::string source;
    std::string editBox;   // empty: the editor opens the source
    std::string startBox;  // empty: no box at start
  } cases[] = {
      {"", "Please choose a source file to edit !", ""},
      {missing, "Cannot edit the source:\r\n\"" + missing + "\" does not exist",
       "\"" + missing + "\" does not exist"},
      {dir.path(), "Cannot edit the source:\r\n\"" + dir.path() + "\" is a folder, not a file",
       "\"" + dir.path() + "\" is a folder, not a file"},
      {odd, "", ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.source);
    ScriptedUi ui;
    MainWindowLogic form(ui);
    form.TakeSourceArgument(k.source);
    EXPECT_EQ(form.controls().Edit1.Text(), k.source);
    EXPECT_EQ(ui.boxes, k.startBox.empty() ? std::vector<testing::RecordedBox>{}
                                           : std::vector{testing::ErrorBox(k.startBox)});
    ui.boxes.clear();
    form.EditSourceClick();
    if (k.editBox.empty()) {
      EXPECT_EQ(ui.editorPaths, std::vector<std::string>{k.source});
      EXPECT_TRUE(ui.boxes.empty());
    } else {
      EXPECT_TRUE(ui.editorPaths.empty());
      EXPECT_EQ(ui.boxes, std::vector{testing::ErrorBox(k.editBox)});
    }
  }
}

TEST(Window, ExitClosesTheWindow) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  int closed = 0;
  form.OnClose = [&] { ++closed; };
  form._ExitClick();
  EXPECT_EQ(closed, 1);
}

TEST(UpDown, StepsFromTheTypedNumberWithinItsRange) {
  struct {
    const char* typed;
    int position;
    int delta;
    const char* after;
  } cases[] = {
      {"0", 0, +1, "1"},           {"4", 0, +1, "4"},   {"0", 0, -1, "0"},
      {"2", 0, -1, "1"},           {"abc", 3, +1, "4"}, {"", 2, -1, "1"},
      {"9", 0, -1, "3"},           {"-5", 0, +1, "1"},  {"+2", 0, +1, "3"},
      {"99999999999", 0, -1, "3"},
  };
  for (auto& k : cases) {
    Control upDown, edit;
    upDown.Max = 4;
    upDown.Position = k.position;
    edit.SetText(k.typed);
    StepUpDown(upDown, edit, k.delta);
    EXPECT_EQ(edit.Text(), k.after) << k.typed << " " << k.delta;
    EXPECT_EQ(std::to_string(upDown.Position), k.after);
  }
}

}  // namespace
}  // namespace tivoran
