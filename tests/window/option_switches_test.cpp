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
// flags: delay, ConvertToBox, Split, SecondTargetPathEdit+ChooseSecondTargetButton, Auto,
// framerate+ReadVideoRateButton, TargetRateBox, UseCheck, CoefficientEdit+use, the thirteen time
// controls (arrows included).
struct Row {
  // Each flag for a pair of controls is the state of both, since Observe checks they agree; time
  // stands for SignBox and the twelve time edits, captions and arrows.
  bool delay, ConvertToBox, split, edit3, autoBtn, frame, tframe, UseCheck, CoefficientEdit, time;
};

Row Observe(Controls& c) {
  // Fails the test if the two controls of a pair differ, and returns the first one's state so the
  // row can still be compared.
  auto both = [](const Control& a, const Control& b) {
    EXPECT_EQ(a.Enabled, b.Enabled);
    return a.Enabled;
  };
  // SignBox gives the time flag; each of the other twelve time controls must match it.
  bool time = c.SignBox.Enabled;
  for (Control* t : {&c.HoursEdit, &c.MinutesEdit, &c.SecondsEdit, &c.HundredthsEdit,
                     &c.HoursCaption, &c.MinutesCaption, &c.HundredthsCaption, &c.SecondsCaption,
                     &c.HoursArrows, &c.MinutesArrows, &c.SecondsArrows, &c.HundredthsArrows})
    EXPECT_EQ(t->Enabled, time);
  // Whenever a row is observed, the second target's inactive colour must be the opposite of its
  // enabled state.
  EXPECT_EQ(c.SecondTargetPathEdit.InactiveColour, !c.SecondTargetPathEdit.Enabled);
  return {c.DelayEdit.Enabled,
          c.ConvertToBox.Enabled,
          c.SplitCheck.Enabled,
          both(c.SecondTargetPathEdit, c.ChooseSecondTargetButton),
          c.AutoButton.Enabled,
          both(c.SourceRateBox, c.ReadVideoRateButton),
          c.TargetRateBox.Enabled,
          c.UseCheck.Enabled,
          both(c.CoefficientEdit, c.UseBox),
          time};
}

// Needed by EXPECT_EQ on rows; it compares every field.
bool operator==(const Row& a, const Row& b) {
  return a.delay == b.delay && a.ConvertToBox == b.ConvertToBox && a.split == b.split &&
         a.edit3 == b.edit3 && a.autoBtn == b.autoBtn && a.frame == b.frame &&
         a.tframe == b.tframe && a.UseCheck == b.UseCheck &&
         a.CoefficientEdit == b.CoefficientEdit && a.time == b.time;
}

// Lets gtest print a failing row by field names rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "delay " << r.delay << " ConvertToBox " << r.ConvertToBox << " Split " << r.split
            << " SecondTargetPathEdit " << r.edit3 << " Auto " << r.autoBtn << " frame " << r.frame
            << " tframe " << r.tframe << " UseCheck " << r.UseCheck << " CoefficientEdit "
            << r.CoefficientEdit << " time " << r.time;
}

using Handler = void (*)(Controls&);

// Every switched control starts in the opposite state of the row under
// test, so that "unchanged" and "switched" can be told apart.
void SetAll(Controls& c, bool on) {
  // The same controls Observe reads, so every observed flag starts at on.
  for (Control* x : {&c.DelayEdit,
                     &c.ConvertToBox,
                     &c.SplitCheck,
                     &c.SecondTargetPathEdit,
                     &c.ChooseSecondTargetButton,
                     &c.AutoButton,
                     &c.SourceRateBox,
                     &c.ReadVideoRateButton,
                     &c.TargetRateBox,
                     &c.UseCheck,
                     &c.CoefficientEdit,
                     &c.UseBox,
                     &c.SignBox,
                     &c.HoursEdit,
                     &c.MinutesEdit,
                     &c.SecondsEdit,
                     &c.HundredthsEdit,
                     &c.HoursCaption,
                     &c.MinutesCaption,
                     &c.HundredthsCaption,
                     &c.SecondsCaption,
                     &c.HoursArrows,
                     &c.MinutesArrows,
                     &c.SecondsArrows,
                     &c.HundredthsArrows})
    x->Enabled = on;
  // Kept opposite to Enabled, so the colour rule Observe checks also holds in the starting state.
  c.SecondTargetPathEdit.InactiveColour = !on;
}

// One table row: a handler, the check marks set before it, the one state given to every switched
// control beforehand, and the row Observe must return afterwards.
struct MatrixCase {
  const char* name;
  Handler handler;
  bool splitChecked;
  bool coefChecked;
  bool before;  // state of every control before the click
  Row after;
};

// The rows of one handler differ in before, so a flag that follows before across them was left as
// it was, and one that stays fixed was switched. Auto follows before in every row, so none of
// these handlers changes it.
class OptionMatrix : public ::testing::TestWithParam<MatrixCase> {};

// The handler is called as a free function on the controls, not through the form; SetAll and the
// check marks replace the start state before it runs.
TEST_P(OptionMatrix, SwitchesTheDependentControls) {
  const MatrixCase& m = GetParam();
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  SetAll(c, m.before);
  c.SplitCheck.Checked = m.splitChecked;
  c.UseCheck.Checked = m.coefChecked;
  m.handler(c);
  EXPECT_EQ(Observe(c), m.after) << m.name;
  // No handler of this kind touches the check marks.
  EXPECT_EQ(c.SplitCheck.Checked, m.splitChecked);
  EXPECT_EQ(c.UseCheck.Checked, m.coefChecked);
}

// Reading the table: under the shift options a checked Split enables the second target and an
// unchecked one leaves it. Adjust (mDVDP) also switches the target rate on and leaves UseCheck and
// CoefficientEdit alone. FrameRate enables CoefficientEdit when UseCheck is checked and otherwise
// leaves it. The filter turns every flag off but Auto, and Convert turns on only ConvertToBox and
// the source rate.
constexpr bool T = true, F = false;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Handlers, OptionMatrix, ::testing::Values(
    //          handler          split coef before  delay ConvertToBox Split SecondTargetPathEdit Auto frame tframe UseCheck CoefficientEdit time
    MatrixCase{"ShiftToSubViewerOption",       ShiftToSubViewerClicked,       F, F, T, {F, F, T, T, T, T, F, F, F, T}},
    MatrixCase{"ShiftToSubViewerOption off",   ShiftToSubViewerClicked,       F, F, F, {F, F, T, F, F, T, F, F, F, T}},
    MatrixCase{"ShiftToSubViewerOption split", ShiftToSubViewerClicked,       T, F, F, {F, F, T, T, F, T, F, F, F, T}},
    MatrixCase{"ShiftToSubRipOption",       ShiftToSubRipClicked,       F, F, T, {F, F, T, T, T, T, F, F, F, T}},
    MatrixCase{"ShiftToSubRipOption off",   ShiftToSubRipClicked,       F, F, F, {F, F, T, F, F, T, F, F, F, T}},
    MatrixCase{"ShiftToSubRipOption split", ShiftToSubRipClicked,       T, F, F, {F, F, T, T, F, T, F, F, F, T}},
    MatrixCase{"ShiftToMicroDvdOption",      ShiftToMicroDvdClicked,      F, F, T, {F, F, T, T, T, T, T, T, T, T}},
    MatrixCase{"ShiftToMicroDvdOption off",  ShiftToMicroDvdClicked,      F, F, F, {F, F, T, F, F, T, T, F, F, T}},
    MatrixCase{"ShiftToMicroDvdOption split",ShiftToMicroDvdClicked,      T, F, F, {F, F, T, T, F, T, T, F, F, T}},
    MatrixCase{"ExpandDelaysOption",     ExpandDelaysClicked,     T, F, F, {T, F, F, F, F, T, F, F, F, F}},
    MatrixCase{"ExpandDelaysOption on",  ExpandDelaysClicked,     T, T, T, {T, F, F, F, T, T, F, F, F, F}},
    MatrixCase{"deaf",       FilterClicked, T, T, T, {F, F, F, F, T, F, F, F, F, F}},
    MatrixCase{"FrameRateOption",     FrameRateClicked,     F, F, F, {F, F, F, F, F, T, T, T, F, F}},
    MatrixCase{"FrameRateOption coef",FrameRateClicked,     F, T, F, {F, F, F, F, F, T, T, T, T, F}},
    MatrixCase{"FrameRateOption keep",FrameRateClicked,     F, F, T, {F, F, F, F, T, T, T, T, T, F}},
    MatrixCase{"ConvertOption",    ConvertClicked,    T, T, T, {F, T, F, F, T, T, F, F, F, F}},
    MatrixCase{"ConvertOption off",ConvertClicked,    F, F, F, {F, T, F, F, F, T, F, F, F, F}}));
// clang-format on

TEST(Window, StartState) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  EXPECT_EQ(c.Caption, "Tivoran V1.56");
  EXPECT_TRUE(c.ShiftToSubViewerOption.Checked);
  // Exactly one option, ShiftToSubViewerOption, is checked at start.
  for (Control* o : c.Options()) EXPECT_EQ(o->Checked, o == &c.ShiftToSubViewerOption);
  // "Adjust (SRT)" follows "Adjust (mDVDP)", enabled and not chosen.
  EXPECT_EQ(c.Options()[2], &c.ShiftToSubRipOption);
  EXPECT_EQ(c.ShiftToSubRipOption.Text(), "Adjust (SRT)");
  EXPECT_EQ(c.ShiftToSubRipOption.Hint, "Target(s) = SubRip file(s)");
  // Only the keys matter: a control counts as disabled at start when its name is in the map, and
  // the true values are never read.
  std::map<std::string, bool> off = {{"AutoButton", true},
                                     {"SecondTargetPathEdit", true},
                                     {"ChooseSecondTargetButton", true},
                                     {"CutFoundLabel", true},
                                     {"DelayEdit", true},
                                     {"ConvertToBox", true},
                                     {"ReadVideoRateButton", true},
                                     {"TargetRateBox", true},
                                     {"UseCheck", true},
                                     {"UseBox", true},
                                     {"CoefficientEdit", true},
                                     {"PointsEdit", true},
                                     {"JoinPart2Edit", true},
                                     {"ChooseJoinPart2Button", true},
                                     {"JoinOffsetEdit", true},
                                     {"JoinOffsetButton", true},
                                     {"SoundSyncButton", true},
                                     {"ReferenceSyncButton", true}};
  // Walks every control All() names, so a control missing from the map must start enabled.
  for (auto [name, control] : c.All()) EXPECT_EQ(control->Enabled, !off.count(name)) << name;
  // The second target starts disabled, so it shows the inactive colour.
  EXPECT_TRUE(c.SecondTargetPathEdit.InactiveColour);
  EXPECT_FALSE(c.SplitCheck.Checked);
  EXPECT_FALSE(c.UseCheck.Checked);
  // Hints set at creation.
  EXPECT_EQ(c.FindFirstTimeButton.Hint, "Autodetects first reference time in source file");
  EXPECT_EQ(c.FilterOption.Hint, "Removes empty lines & hearing impaired texts");
  EXPECT_EQ(c.ChooseSourceButton.Hint, "Open source file");
  EXPECT_EQ(c.LastTimeLabel.Text(), "<unknown>");
  EXPECT_EQ(c.FirstTimeLabel.Text(), " ");
  EXPECT_EQ(c.ReferenceTimeGroup.Text(), "Reference Time ");
  EXPECT_EQ(c.ConvertToBox.Items,
            (std::vector<std::string>{"SubViewer 2.0", "MicroDVDPlayer", "SubRip",
                                      "SSA-substation alpha", "ASS-advanced SSA", "WebVTT"}));
  // Hours step up to 4 and hundredths up to 99, the kind of Max that StepUpDown clamps to.
  EXPECT_EQ(c.HoursArrows.Max, 4);
  EXPECT_EQ(c.HundredthsArrows.Max, 99);
}

TEST(Window, SplitClickSwitchesTheSecondTargetAndAuto) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  // Switched on first so the check below shows that SplitClicked turns the cut label off.
  c.CutFoundLabel.Enabled = true;
  c.SplitCheck.Checked = true;
  form.SplitClicked();
  EXPECT_TRUE(c.SecondTargetPathEdit.Enabled && c.ChooseSecondTargetButton.Enabled &&
              c.AutoButton.Enabled);
  EXPECT_FALSE(c.SecondTargetPathEdit.InactiveColour);
  EXPECT_FALSE(c.CutFoundLabel.Enabled);

  // Filtering switches the split controls off but keeps the mark and Auto;
  // Adjust (SV2) brings them back.
  c.SelectOption(c.FilterOption);
  form.FilterClicked();
  EXPECT_FALSE(c.SplitCheck.Enabled || c.SecondTargetPathEdit.Enabled ||
               c.ChooseSecondTargetButton.Enabled);
  EXPECT_TRUE(c.SplitCheck.Checked && c.AutoButton.Enabled);
  // Called without selecting its option first; the handler alone brings the split controls back,
  // because the Split mark survived the filtering.
  form.ShiftToSubViewerClicked();
  EXPECT_TRUE(c.SplitCheck.Enabled && c.SecondTargetPathEdit.Enabled &&
              c.ChooseSecondTargetButton.Enabled);

  c.SplitCheck.Checked = false;
  // Unlike the option handlers in the matrix, unchecking Split turns Auto off too.
  form.SplitClicked();
  EXPECT_FALSE(c.SecondTargetPathEdit.Enabled || c.ChooseSecondTargetButton.Enabled ||
               c.AutoButton.Enabled);
  EXPECT_TRUE(c.SecondTargetPathEdit.InactiveColour);
}

TEST(Window, CoefchkSwitchesBetweenTargetRateAndCoefficient) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  // Brings the frame rate controls up first, as the FrameRate option does.
  form.FrameRateClicked();
  // Disabled so that UseClicked turning it back on is visible.
  c.SourceRateBox.Enabled = false;
  c.UseCheck.Checked = true;
  // Checked, the coefficient replaces the target rate; unchecked below, the reverse, with the
  // source rate on in both cases.
  form.UseClicked();
  EXPECT_TRUE(c.SourceRateBox.Enabled && c.CoefficientEdit.Enabled && c.UseBox.Enabled);
  EXPECT_FALSE(c.TargetRateBox.Enabled);
  c.UseCheck.Checked = false;
  form.UseClicked();
  EXPECT_TRUE(c.SourceRateBox.Enabled && c.TargetRateBox.Enabled);
  EXPECT_FALSE(c.CoefficientEdit.Enabled || c.UseBox.Enabled);
}

TEST(Window, ConvtoTextChoosesTheRateBox) {
  // The rule the cases show: a case-sensitive "DVD" anywhere in the text picks the target rate
  // box, so "my DVD" and "xDVDx" do and "microdvd" does not.
  struct {
    const char* text;
    bool dvd;
  } cases[] = {{"MicroDVDPlayer", true}, {"my DVD", true},         {"SubRip", false},
               {"microdvd", false},      {"SubViewer 2.0", false}, {"xDVDx", true}};
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  form.ConvertClicked();
  // Disabled first so the loop can show that the rule never touches it.
  c.ReadVideoRateButton.Enabled = false;
  for (auto& k : cases) {
    // Setting the text alone applies the rule, without another click.
    c.ConvertToBox.SetText(k.text);
    EXPECT_EQ(c.SourceRateBox.Enabled, !k.dvd) << k.text;
    EXPECT_EQ(c.TargetRateBox.Enabled, k.dvd) << k.text;
    EXPECT_FALSE(c.ReadVideoRateButton.Enabled) << "ReadVideoRateButton is not touched";
  }
  // The option button itself does not apply the rule.
  form.ConvertClicked();
  EXPECT_TRUE(c.SourceRateBox.Enabled);
  EXPECT_FALSE(c.TargetRateBox.Enabled);
}

TEST(Window, FileDialogButtons) {
  testing::TempDir dir;
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  c.SourcePathEdit.SetText("kept.sub");
  ui.boxes.clear();
  c.FirstTimeLabel.SetText("00:00:01.00");
  // The dialogs take their answers in this order, nullopt meaning cancelled: source cancelled,
  // target one.sub, second target cancelled, second target two.sub.
  ui.files = {std::nullopt, dir.File("one.sub"), std::nullopt, dir.File("two.sub")};
  form.ChooseSourceClicked();  // cancelled: SourcePathEdit kept, FirstTimeLabel emptied all the
                               // same
  EXPECT_EQ(c.SourcePathEdit.Text(), "kept.sub");
  EXPECT_EQ(c.FirstTimeLabel.Text(), "");
  form.ChooseTargetClicked();
  form.ChooseSecondTargetClicked();  // cancelled
  form.ChooseSecondTargetClicked();
  EXPECT_EQ(c.TargetPathEdit.Text(), dir.File("one.sub"));
  EXPECT_EQ(c.SecondTargetPathEdit.Text(), dir.File("two.sub"));
  // Cancelled dialogs are recorded too, hence four.
  ASSERT_EQ(ui.dialogs.size(), 4u);
  // The source dialog offers every subtitle extension and suggests no name.
  EXPECT_EQ(ui.dialogs[0].Filter, "Sub files|*.sub;*.srt|Text files|*.txt|All files|*.*");
  EXPECT_EQ(ui.dialogs[0].DefaultName, "");
  for (int i : {1, 2, 3}) {
    // The format of the checked option first (Adjust (SV2) at start); the
    // source's own name is not suggested.
    EXPECT_EQ(ui.dialogs[i].Filter, "SubViewer files|*.sub|Sub files|*.sub|All files|*.*");
    EXPECT_EQ(ui.dialogs[i].DefaultName, "");
    EXPECT_EQ(ui.dialogs[i].Title, "");
  }
  EXPECT_EQ(c.VideoRateDialog.Filter,
            "Video files|*.avi;*.mkv;*.mp4;*.m4v;*.mov;*.webm;*.ts;*.m2ts;*.mts;*.mpg;*.mpeg;"
            "*.ogm;*.ogv;*.wmv;*.flv|All files|*.*");
  EXPECT_EQ(c.VideoPartDialog.Filter, c.VideoRateDialog.Filter);
}

// Edit opens only an existing file, as one argument, and says why it opens
// nothing; a file named at start that cannot be read is named in a box.
TEST(Window, EditAndTheStartFileSayWhyNothingIsOpened) {
  testing::TempDir dir;
  // Quotes, & and $( ) in the name check that the path reaches the editor unchanged as one
  // argument.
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
    // The path goes into SourcePathEdit as given, even when it is missing or a folder; an empty
    // path raises no box at start, only at Edit.
    form.TakeSourceArgument(k.source);
    EXPECT_EQ(form.controls().SourcePathEdit.Text(), k.source);
    EXPECT_EQ(ui.boxes, k.startBox.empty() ? std::vector<testing::RecordedBox>{}
                                           : std::vector{testing::ErrorBox(k.startBox)});
    // Cleared so only Edit's boxes are compared.
    ui.boxes.clear();
    form.EditSourceClicked();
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
  // ExitClicked must call OnClose exactly once.
  form.OnClose = [&] { ++closed; };
  form.ExitClicked();
  EXPECT_EQ(closed, 1);
}

TEST(UpDown, StepsFromTheTypedNumberWithinItsRange) {
  // Worked cases with Max 4: "9" minus 1 and "99999999999" minus 1 both give 3, so a typed number
  // that is too large, even past int, is clamped to 4 before stepping. "-5" plus 1 gives 1 after
  // clamping to 0, and "+2" keeps its sign. Text that is not a number, "abc" or "", steps from
  // Position instead.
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
    // After each step the edit's text and Position must hold the same number.
    StepUpDown(upDown, edit, k.delta);
    EXPECT_EQ(edit.Text(), k.after) << k.typed << " " << k.delta;
    EXPECT_EQ(std::to_string(upDown.Position), k.after);
  }
}

}  // namespace
}  // namespace tivoran
