// A job is what the window showed when GO was pressed: clicks and edits
// while it runs change nothing it writes, and the controls that could are
// greyed until it ends.
#include <gtest/gtest.h>

#include <functional>

#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::ReadFile;
using testing::ScriptedUi;
using testing::TempDir;

// A split job long enough to be interrupted many times: 2,000 SubViewer
// subtitles with a cut mark in the middle.
std::string LongSplitSource() {
  std::string text;
  for (int i = 0; i < 2000; ++i) {
    if (i == 1000) text += "[CUT]\r\n";
    const int s = 10 + i * 3;
    char line[64];
    std::snprintf(line, sizeof line, "00:%02d:%02d.00,00:%02d:%02d.50\r\nLine %d\r\n", s / 60 % 60,
                  s % 60, (s + 2) / 60 % 60, (s + 2) % 60, i);
    text += line;
  }
  return text;
}

struct Targets {
  std::string one, two;
  std::vector<testing::RecordedBox> boxes;
};

// Runs the split with "Adjust (SV2)" from the window; meddle runs at every
// event pump of the job.
Targets RunSplit(const std::function<void(MainWindowLogic&, int)>& meddle) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  TempDir dir;
  Controls& c = form.controls();
  c.SelectOption(c.ShiftToSubViewerOption);
  form.ShiftToSubViewerClicked();
  c.SplitCheck.Checked = true;
  form.SplitClicked();
  c.SignBox.SetText("-");
  c.SecondsEdit.SetText("7");
  c.TargetPathEdit.SetText(dir.File("one.sub"));
  c.SecondTargetPathEdit.SetText(dir.File("two.sub"));
  c.SourcePathEdit.SetText(dir.Write("film.sub", LongSplitSource()));
  ui.boxes.clear();
  int pumps = 0;
  if (meddle) ui.onProcessMessages = [&] { meddle(form, ++pumps); };
  form.GoClicked();
  EXPECT_FALSE(form.JobRunning());
  return {ReadFile(dir.File("one.sub")), ReadFile(dir.File("two.sub")), ui.boxes};
}

TEST(JobValue, ClicksAndEditsDuringAJobChangeNothingItWrites) {
  const Targets alone = RunSplit(nullptr);
  ASSERT_NE(alone.one.find("Line 999"), std::string::npos);
  ASSERT_NE(alone.two.find("Line 1000"), std::string::npos);
  ASSERT_EQ(alone.two.find("Line 999\r"), std::string::npos);

  const Targets meddled = RunSplit([](MainWindowLogic& form, int pump) {
    Controls& c = form.controls();
    if (pump == 100) {
      // Another option, as a click would choose it.
      c.SelectOption(c.FrameRateOption);
      form.FrameRateClicked();
    } else if (pump == 500) {
      c.SplitCheck.Checked = false;
      form.SplitClicked();
      c.SignBox.SetText("+");
      c.HoursEdit.SetText("1");
      c.TargetPathEdit.SetText("elsewhere.sub");
    } else if (pump == 1500) {
      c.SelectOption(c.ConvertOption);
      form.ConvertClicked();
      c.ConvertToBox.SetText("SubRip");
    }
  });
  EXPECT_EQ(meddled.one, alone.one);
  EXPECT_EQ(meddled.two, alone.two);
  EXPECT_EQ(meddled.boxes, alone.boxes);
}

TEST(JobValue, TheControlsThatWouldChangeAJobAreGreyedWhileItRuns) {
  bool seen = false;
  ScriptedUi ui;
  MainWindowLogic form(ui);
  TempDir dir;
  Controls& c = form.controls();
  c.TargetPathEdit.SetText(dir.File("out.sub"));
  c.SourcePathEdit.SetText(dir.Write("film.sub", LongSplitSource()));
  const bool hoursBefore = c.HoursEdit.Enabled;
  ui.onProcessMessages = [&] {
    if (seen) return;
    seen = true;
    for (const Control* control :
         {&c.GoButton, &c.SourcePathEdit, &c.TargetPathEdit, &c.ShiftToSubViewerOption,
          &c.FrameRateOption, &c.HoursEdit, &c.SourceRateBox, &c.SplitCheck, &c.AutoButton}) {
      EXPECT_FALSE(control->Enabled);
    }
    EXPECT_TRUE(c.StopButton.Enabled);
  };
  form.GoClicked();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(c.GoButton.Enabled);
  EXPECT_TRUE(c.SourcePathEdit.Enabled);
  EXPECT_EQ(c.HoursEdit.Enabled, hoursBefore);
}

}  // namespace
}  // namespace tivoran
