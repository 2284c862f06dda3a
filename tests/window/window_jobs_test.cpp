// Values the window hands to a job: numbers typed with a decimal comma, and
// the detected last time of a source changed on disk since it was chosen.
#include <gtest/gtest.h>

#include <functional>

#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ScriptedUi;
using testing::TempDir;

const std::string kSource = CrLf({"1", "00:00:02,000 --> 00:00:04,000", "Hello", "", "2",
                                  "00:00:10,000 --> 00:00:12,500", "Bye"});

struct WindowRun {
  ScriptedUi ui;
  MainWindowLogic form{ui};
  TempDir dir;
  Controls& c = form.controls();

  // Chooses the option, the source and a fresh target; gives the target.
  std::string Setup(Control Controls::*option, void (MainWindowLogic::*click)(),
                    const std::string& source, const std::string& target = "out.srt") {
    c.SelectOption(c.*option);
    (form.*click)();
    c.SourcePathEdit.SetText(dir.Write("film.srt", source));
    c.TargetPathEdit.SetText(dir.File(target));
    ui.boxes.clear();
    return dir.File(target);
  }
  void ByCoefficient() {
    c.UseCheck.Checked = true;
    form.UseClicked();
  }
};

// A decimal comma reads as a dot: the job writes what the dotted value
// writes, says no more, and the box shows the dot.
TEST(DecimalComma, ReadsAsADot) {
  struct {
    const char* what;
    Control Controls::*option;
    void (MainWindowLogic::*click)();
    bool coefficient;
    Control Controls::*field;
    const char* dotted;
    const char* comma;
  } cases[] = {
      {"coefficient", &Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked, true,
       &Controls::CoefficientEdit, "1.5", "1,5"},
      {"source rate", &Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked, false,
       &Controls::SourceRateBox, "23.976", "23,976"},
      {"target rate", &Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked, false,
       &Controls::TargetRateBox, "29.97", "29,97"},
      {"DelayEdit", &Controls::ExpandDelaysOption, &MainWindowLogic::ExpandDelaysClicked, false,
       &Controls::DelayEdit, "0.5", "0,5"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    std::string written[2];
    for (int i : {0, 1}) {
      WindowRun run;
      const std::string target = run.Setup(k.option, k.click, kSource);
      if (k.coefficient) run.ByCoefficient();
      (run.c.*k.field).SetText(i == 0 ? k.dotted : k.comma);
      run.form.GoClicked();
      EXPECT_EQ(run.ui.boxes.size(), 1u) << "only the end box";
      EXPECT_EQ((run.c.*k.field).Text(), k.dotted);
      written[i] = testing::ReadFile(target);
    }
    EXPECT_FALSE(written[0].empty());
    EXPECT_EQ(written[1], written[0]);
  }
  // More than one comma is no number.
  WindowRun run;
  run.Setup(&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked, kSource);
  run.ByCoefficient();
  run.c.CoefficientEdit.SetText("1,5,2");
  run.form.GoClicked();
  EXPECT_EQ(run.ui.boxes,
            std::vector{testing::ErrorBox("Invalid coefficient !\r\n\"1,5,2\" is not a number "
                                          "greater than 0")});
  EXPECT_EQ(run.c.RefusedField, &run.c.CoefficientEdit);
}

// The detected last time follows the file the job reads: a source changed
// on disk since it was chosen is scaled by its own last time.
TEST(DetectedLastTime, FollowsASourceChangedOnDisk) {
  WindowRun run;
  const std::string target =
      run.Setup(&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked, kSource);
  run.ByCoefficient();
  run.c.UseBox.SetText("last ref. time");
  ASSERT_EQ(run.c.LastTimeLabel.Text(), "00:00:10.00");
  run.c.CoefficientEdit.SetText("00:02:00.00");
  // Edited in an editor: a subtitle added at one minute.
  run.dir.Write("film.srt", kSource + CrLf({"", "3", "00:01:00,000 --> 00:01:01,000", "End"}));
  run.form.GoClicked();
  EXPECT_EQ(run.c.LastTimeLabel.Text(), "00:01:00.00");
  EXPECT_EQ(run.c.CoefficientEdit.Text(), "00:02:00.00") << "the desired time is the user's";
  const std::string written = testing::ReadFile(target);
  EXPECT_NE(written.find("00:02:00,000 --> 00:02:02,000"), std::string::npos) << written;
  EXPECT_EQ(run.ui.boxes.size(), 1u) << "only the end box";
}

// "shift by" makes the reference time an amount every subtitle moves by;
// the box is greyed, and read no more, with the time.
TEST(ShiftMode, ShiftsByTheTimeWhenChosen) {
  const std::pair<const char*, const char*> cases[] = {
      {"first subtitle at", "00:00:05,000 --> 00:00:07,000"},
      {"shift by", "00:00:07,000 --> 00:00:09,000"},
  };
  for (const auto& [mode, first] : cases) {
    SCOPED_TRACE(mode);
    WindowRun run;
    const std::string target =
        run.Setup(&Controls::ShiftToSubRipOption, &MainWindowLogic::ShiftToSubRipClicked, kSource);
    run.c.ShiftModeBox.SetText(mode);
    run.c.SecondsEdit.SetText("5");
    run.form.GoClicked();
    const std::string written = testing::ReadFile(target);
    EXPECT_NE(written.find(first), std::string::npos) << written;
  }
  WindowRun run;
  run.Setup(&Controls::ConvertOption, &MainWindowLogic::ConvertClicked, kSource);
  run.c.ShiftModeBox.SetText("shift by");
  EXPECT_FALSE(run.c.ShiftModeBox.Enabled);
  EXPECT_FALSE(run.form.JobFromControls().shiftBy);
}

// The points typed in the window's box, apart by ';' or spaces, make the
// job's map; the box is read only with its option.
TEST(SynchronizeOption, MapsByThePointsTyped) {
  WindowRun run;
  const std::string target =
      run.Setup(&Controls::SynchronizeOption, &MainWindowLogic::SynchronizeClicked, kSource);
  EXPECT_TRUE(run.c.PointsEdit.Enabled);
  EXPECT_FALSE(run.c.HoursEdit.Enabled);
  run.c.PointsEdit.SetText(" #1=0:00:03 ;#2=0:00:19  ");
  run.form.GoClicked();
  EXPECT_EQ(testing::ReadFile(target), CrLf({"1", "00:00:03,000 --> 00:00:07,000", "Hello", "", "2",
                                             "00:00:19,000 --> 00:00:24,000"}) +
                                           "Bye");
  EXPECT_EQ(run.ui.boxes.front(), testing::PlainBox("offset -1.000 s, factor x2.00000"));

  run.form.ConvertClicked();
  run.c.SelectOption(run.c.ConvertOption);
  EXPECT_FALSE(run.c.PointsEdit.Enabled);
  EXPECT_TRUE(run.form.JobFromControls().syncPoints.empty());
}

}  // namespace
}  // namespace tivoran
