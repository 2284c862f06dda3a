#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/job_checks.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ErrorBox;
using testing::Question;
using testing::RecordedBox;
using testing::ScriptedUi;
using testing::TempDir;

const std::string kSvSource =
    CrLf({"[SUBTITLE]", "00:00:01.00,00:00:02.00", "Hello", "00:00:03.00,00:00:04.00", "Bye"});

RecordedBox Confirm(const std::string& text) {
  return Question(BoxKind::Confirmation, Buttons::YesNo, text);
}
RecordedBox Overwrite(const std::string& path) {
  return Question(BoxKind::Confirmation, Buttons::YesNoDefaultNo,
                  path + " already exists\r\nDo you want to continue ?");
}

// An option radio button and its click handler.
struct Option {
  Control Controls::*radio;
  void (MainWindowLogic::*click)();
};
constexpr Option kAdjustSv{&Controls::ShiftToSubViewerOption,
                           &MainWindowLogic::ShiftToSubViewerClicked};
constexpr Option kAdjustMdvd{&Controls::ShiftToMicroDvdOption,
                             &MainWindowLogic::ShiftToMicroDvdClicked};
constexpr Option kFrameRate{&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked};
constexpr Option kConversion{&Controls::ConvertOption, &MainWindowLogic::ConvertClicked};

// One press of GO as the user would set it up: the option, Split, the rates,
// the reference time and the file names. Names are files of the folder:
// src.sub, old1.sub and old2.sub exist, others do not; "" stays empty.
struct JobSetup {
  Option option = kAdjustSv;
  bool split = false;
  std::string source = "src.sub";
  std::string target1 = "new1.sub";
  std::string target2 = "";
  std::string fps = "25.000";
  std::string tfps = "25.000";
  std::array<std::string, 4> ref = {"0", "0", "0", "0"};
};

struct Case {
  const char* what;
  JobSetup setup;
  std::vector<Answer> answers;
  std::vector<RecordedBox> boxes;
  bool valid;
};

class Validation : public ::testing::Test {
 protected:
  Validation() {
    dir.Write("src.sub", kSvSource);
    dir.Write("old1.sub", "x");
    dir.Write("old2.sub", "x");
    dir.Write("no-times.txt", CrLf({"just", "text"}));
  }

  std::string Path(const std::string& name) const { return name.empty() ? "" : dir.File(name); }

  void Prepare(MainWindowLogic& form, const JobSetup& s) {
    Controls& c = form.controls();
    c.SplitCheck.Checked = s.split;
    form.SplitClicked();
    c.SelectOption(c.*s.option.radio);
    (form.*s.option.click)();
    c.SourceRateBox.SetText(s.fps);
    c.TargetRateBox.SetText(s.tfps);
    c.HoursEdit.SetText(s.ref[0]);
    c.MinutesEdit.SetText(s.ref[1]);
    c.SecondsEdit.SetText(s.ref[2]);
    c.HundredthsEdit.SetText(s.ref[3]);
    c.TargetPathEdit.SetText(Path(s.target1));
    c.SecondTargetPathEdit.SetText(Path(s.target2));
    c.SourcePathEdit.SetText(Path(s.source));
  }

  // What GO copies from the window before it validates, then the validation.
  static bool Validate(MainWindowLogic& form) { return form.CheckJob(); }

  void RunTable(const std::vector<Case>& cases) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      ScriptedUi ui;
      MainWindowLogic form(ui);
      Prepare(form, k.setup);
      ASSERT_TRUE(ui.boxes.empty());
      ui.answers.assign(k.answers.begin(), k.answers.end());
      EXPECT_EQ(Validate(form), k.valid);
      EXPECT_EQ(ui.boxes, k.boxes);
      EXPECT_TRUE(ui.answers.empty());
    }
  }

  TempDir dir;
};

TEST_F(Validation, FileNames) {
  const std::string src = dir.File("src.sub");
  const std::string old1 = dir.File("old1.sub");
  const std::string old2 = dir.File("old2.sub");
  const RecordedBox names = ErrorBox("Please choose source and target files !");
  RunTable({
      {"target 1 missing: the file, rate and time checks are skipped",
       {.option = kAdjustMdvd, .target1 = "", .tfps = "60", .ref = {"5", "0", "0", "0"}},
       {},
       {names},
       false},
      {"source missing", {.source = ""}, {}, {names}, false},
      {"split without target 2", {.split = true}, {}, {names}, false},
      // A greyed Split box splits nothing, whatever its check mark.
      {"split left checked under a disabled box needs no target 2 name",
       {.option = kConversion, .split = true},
       {},
       {},
       true},
      {"disabled split: target 2 is not compared",
       {.option = kConversion, .split = true, .target2 = "new1.sub"},
       {},
       {},
       true},
      {"the checks go on after a missing source",
       {.source = "missing.sub", .target1 = "old1.sub", .ref = {"5", "0", "0", "0"}},
       {Answer::Yes},
       {ErrorBox("Source file does not exist"), Overwrite(old1), ErrorBox("Incorrect time format")},
       false},
      {"target 1 is the source",
       {.target1 = "src.sub"},
       {},
       {ErrorBox("Source and Target files must be different !")},
       false},
      {"target 1 differing from the source in letter case only",
       {.target1 = "SRC.sub"},
       {},
       {},
       true},
      {"existing target 1 refused",
       {.target1 = "old1.sub"},
       {Answer::No},
       {Overwrite(old1)},
       false},
      {"existing target 1 accepted",
       {.target1 = "old1.sub"},
       {Answer::Yes},
       {Overwrite(old1)},
       true},
      {"target 2 equal to target 1",
       {.split = true, .target2 = "new1.sub"},
       {},
       {ErrorBox("Target files must be different !")},
       false},
      {"existing target 2 refused",
       {.split = true, .target2 = "old2.sub"},
       {Answer::No},
       {Overwrite(old2)},
       false},
      {"both targets exist, both accepted",
       {.split = true, .target1 = "old1.sub", .target2 = "old2.sub"},
       {Answer::Yes, Answer::Yes},
       {Overwrite(old1), Overwrite(old2)},
       true},
      {"target 2 naming the source would replace it",
       {.split = true, .target2 = "src.sub"},
       {},
       {ErrorBox("Source and Target files must be different !")},
       false},
      {"target 1 naming the source under another spelling",
       {.target1 = "./src.sub"},
       {},
       {ErrorBox("Source and Target files must be different !")},
       false},
      {"target 2 naming target 1 under another spelling",
       {.split = true, .target1 = "old1.sub", .target2 = "./old1.sub"},
       {Answer::Yes},
       {Overwrite(old1), ErrorBox("Target files must be different !")},
       false},
  });
}

TEST_F(Validation, FrameRates) {
  const auto conv = kConversion;
  const auto mdvd = kAdjustMdvd;
  const RecordedBox srcRange =
      Confirm("Source Frame rate out of normal range !\r\nDo you want to continue ?");
  const RecordedBox tgtRange =
      Confirm("Target Frame rate out of normal range !\r\nDo you want to continue ?");
  const RecordedBox srcBad = ErrorBox("Invalid Source Frame Rate !");
  const RecordedBox tgtBad = ErrorBox("Invalid Target Frame Rate !");
  RunTable({
      {"23", {.option = conv, .fps = "23.000"}, {}, {}, true},
      {"30", {.option = conv, .fps = "30.000"}, {}, {}, true},
      {"22.99 confirmed", {.option = conv, .fps = "22.99"}, {Answer::Yes}, {srcRange}, true},
      {"30.01 refused", {.option = conv, .fps = "30.01"}, {Answer::No}, {srcRange}, false},
      {"5", {.option = conv, .fps = "5"}, {Answer::Yes}, {srcRange}, true},
      {"50", {.option = conv, .fps = "50"}, {Answer::Yes}, {srcRange}, true},
      {"4.99", {.option = conv, .fps = "4.99"}, {}, {srcBad}, false},
      {"50.01", {.option = conv, .fps = "50.01"}, {}, {srcBad}, false},
      {"a decimal comma reads as a dot", {.option = conv, .fps = "23,976"}, {}, {}, true},
      {"two commas",
       {.option = conv, .fps = "2,5,0"},
       {},
       {ErrorBox("2,5,0 is not a numerical value !"), srcBad},
       false},
      {"target rate of a MicroDVD adjust",
       {.option = mdvd, .tfps = "22.99"},
       {Answer::No},
       {tgtRange},
       false},
      {"target rate with a decimal comma", {.option = mdvd, .tfps = "25,000"}, {}, {}, true},
      {"untested target rate", {.tfps = "60"}, {}, {}, true},
      {"an untested rate is still read",
       {.fps = "25;000"},
       {},
       {ErrorBox("25;000 is not a numerical value !")},
       true},
      {"frame rate change tests both, source first",
       {.option = kFrameRate, .fps = "4.99", .tfps = "60"},
       {},
       {srcBad, tgtBad},
       false},
  });

  ScriptedUi ui;
  MainWindowLogic form(ui);
  Prepare(form, {.option = conv, .fps = "23.976", .tfps = "29.970"});
  EXPECT_TRUE(Validate(form));
  EXPECT_DOUBLE_EQ(form.state().values.sourceFps, 23.976);
  EXPECT_DOUBLE_EQ(form.state().values.targetFps, 29.97);
}

TEST_F(Validation, ReferenceTime) {
  struct {
    std::array<std::string, 4> ref;
    bool valid;
    int offset;
    const char* text;
  } cases[] = {
      {{"0", "7", "0", "0"}, true, 42000, "00:07:00:00,00:07:00:00\r\n"},
      {{"0", "07", "0", "0"}, true, 42000, "00:07:00:00,00:07:00:00\r\n"},
      {{"4", "59", "59", "99"},
       true,
       4 * 360000 + 59 * 6000 + 59 * 100 + 99,
       "04:59:59:99,04:59:59:99\r\n"},
      {{"1", "2", "3", "4"}, true, 360000 + 2 * 6000 + 3 * 100 + 4, "01:02:03:04,01:02:03:04\r\n"},
      {{"5", "0", "0", "0"}, false, 0, ""},
      {{"0", "60", "0", "0"}, false, 0, ""},
      {{"0", "0", "60", "0"}, false, 0, ""},
      {{"0", "0", "0", "100"}, false, 0, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.ref[0] + ":" + k.ref[1] + ":" + k.ref[2] + "." + k.ref[3]);
    ScriptedUi ui;
    MainWindowLogic form(ui);
    Prepare(form, {.ref = k.ref});
    EXPECT_EQ(Validate(form), k.valid);
    if (k.valid) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(form.state().values.referenceOffset, k.offset);
    } else {
      EXPECT_EQ(ui.boxes, std::vector<RecordedBox>{ErrorBox("Incorrect time format")});
    }
  }
}

// A field that is not a whole number, or that shifts the fixed positions,
// ends the job with the conversion failure; nothing is written.
TEST_F(Validation, ReferenceTimeConversionFailureEndsTheJob) {
  struct {
    std::array<std::string, 4> ref;
    const char* box;
  } cases[] = {
      {{"0", "007", "0", "0"}, "':0' is not a valid integer value"},
      {{"0", "0", "a", "0"}, "'a' is not a valid integer value"},
      {{"0", "", "0", "0"}, "'' is not a valid integer value"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.box);
    ScriptedUi ui;
    MainWindowLogic form(ui);
    Prepare(form, {.ref = k.ref});
    form.GoClicked();
    EXPECT_EQ(ui.boxes, std::vector<RecordedBox>{ErrorBox(k.box)});
    EXPECT_FALSE(FileExists(dir.File("new1.sub")));
    EXPECT_TRUE(form.controls().FindFirstTimeButton.Enabled);
  }
}

// A refused GO shows its boxes and nothing else, also right after an
// accepted validation left every flag true.
TEST_F(Validation, RefusedJobStopsAfterItsBoxes) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Prepare(form, {});
  ASSERT_TRUE(Validate(form));

  form.controls().TargetPathEdit.SetText("");
  form.GoClicked();
  EXPECT_EQ(ui.boxes,
            std::vector<RecordedBox>{ErrorBox("Please choose source and target files !")});
  EXPECT_FALSE(form.LastJobAccepted());
  EXPECT_FALSE(FileExists(dir.File("new1.sub")));
}

class LastTimes : public Validation {
 protected:
  // "Change Frame Rate" toward a desired last time (or by a coefficient).
  void Choose(MainWindowLogic& form, const std::string& source, const std::string& use,
              const std::string& desired) {
    Prepare(form, {.option = kFrameRate, .source = source});
    Controls& c = form.controls();
    c.UseCheck.Checked = true;
    form.UseClicked();
    c.UseBox.SetText(use);
    c.CoefficientEdit.SetText(desired);
  }
};

TEST_F(LastTimes, DesiredAndDetected) {
  struct {
    const char* what;
    std::string source;
    std::string use;
    std::string desired;
    bool forgetSlrt;  // LastTimeLabel shows "<unknown>" when GO is pressed
    std::vector<RecordedBox> boxes;
    bool valid;
    int desiredCs;
    int detectedCs;
    const char* LastTimeLabel;
  } cases[] = {
      {"both times",
       "src.sub",
       "last ref. time",
       "01:30:00.00",
       false,
       {},
       true,
       540000,
       300,
       "00:00:03.00"},
      {"one-digit hour: refused, naming the value",
       "src.sub",
       "last ref. time",
       "1:30:00.00",
       false,
       {ErrorBox("Invalid last ref. time !\r\n\"1:30:00.00\" is not a time written hh:mm:ss.cc")},
       false,
       0,
       300,
       "00:00:03.00"},
      {"LastTimeLabel unknown: detected again",
       "src.sub",
       "last ref. time",
       "00:02:00.00",
       true,
       {},
       true,
       12000,
       300,
       "00:00:03.00"},
      {"nothing to detect",
       "no-times.txt",
       "last ref. time",
       "00:02:00.00",
       false,
       {ErrorBox("Cannot autodetect last ref. time")},
       false,
       12000,
       0,
       "<unknown>"},
      {"by coefficient: no last times",
       "no-times.txt",
       "coefficient",
       "1.5",
       false,
       {},
       true,
       0,
       0,
       "<unknown>"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ScriptedUi ui;
    MainWindowLogic form(ui);
    Choose(form, k.source, k.use, k.desired);
    if (k.forgetSlrt) form.controls().LastTimeLabel.SetText("<unknown>");
    ASSERT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Validate(form), k.valid);
    EXPECT_EQ(ui.boxes, k.boxes);
    EXPECT_EQ(form.state().values.desiredLastTime, k.desiredCs);
    EXPECT_EQ(form.state().values.detectedLastTime, k.detectedCs);
    EXPECT_EQ(form.controls().LastTimeLabel.Text(), k.LastTimeLabel);
  }
}

// The last times are looked at even when the names are missing.
TEST_F(LastTimes, CheckedAfterMissingNames) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Choose(form, "no-times.txt", "last ref. time", "00:02:00.00");
  form.controls().TargetPathEdit.SetText("");
  EXPECT_FALSE(Validate(form));
  EXPECT_EQ(ui.boxes, (std::vector<RecordedBox>{ErrorBox("Please choose source and target files !"),
                                                ErrorBox("Cannot autodetect last ref. time")}));
}

}  // namespace
}  // namespace tivoran
