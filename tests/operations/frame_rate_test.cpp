/*
 * Tests ChangeFrameRate, first on a prepared job run and then through the main window and GO. The
 * FrameRateTest fixture runs the operation directly with a source rate of 23.976 and a target of
 * 25, so times and frames grow by about 1.04271 and are cut down, not rounded. FrameRateJob drives
 * the window's controls instead: it names the source, fills the rate, use and coefficient boxes,
 * then presses GO. Together they fix how MicroDVD frames and SubViewer times are rescaled, how a
 * coefficient or a desired last time gives the factor, how the MicroDVD rate line is rewritten,
 * and how a failure or a stop ends a job.
 */
#include "operations/frame_rate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "operations/operation_run.h"
#include "platform/failure.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::InfoBox;
using testing::OperationRun;
using testing::RecordedBox;
using testing::TargetText;

// 25 / 23.976: the rate of a film sped up to 25 frames per second.
struct FrameRateTest : ::testing::Test {
  // Each test gets a fresh run; SetUp replaces its default 25 to 25 rates before any Change call.
  OperationRun run;
  void SetUp() override {
    run.state.values.sourceFps = 23.976;
    run.state.values.targetFps = 25.0;
  }
  // Loads the source, runs ChangeFrameRate, commits the target and returns its bytes, so every
  // call in a test writes the same target file again.
  std::string Change(std::string_view source) { return run.Run(source, ChangeFrameRate); }
};

TEST_F(FrameRateTest, MicroDvdFramesAreRescaledDownwardsAndEmptyFieldsKept) {
  // Frames are multiplied by 25 / 23.976 and cut down: 300 gives 312.81, written 312, and 200
  // gives 208.54, written 208. An empty frame field stays empty, and a line with no frames is
  // copied as it is.
  std::string source = CrLf({
      "Some title",
      "{100}{200}Hello",
      "{}{50}No start|two lines",
      "{300}{}No end",
      "{1000}{1100}{y:i}Styled",
      "plain text after",
      "{2000}{2100}Last",
  });
  // The title before the first subtitle is a header, skipped.
  EXPECT_EQ(Change(source), TargetText({
                                "{104}{208}Hello",
                                "{}{52}No start|two lines",
                                "{312}{}No end",
                                "{1042}{1146}{y:i}Styled",
                                "plain text after",
                                "{2085}{2189}Last",
                            }));
  // A finished run shows exactly one box, the info box, and nothing else.
  EXPECT_EQ(run.ui.boxes, std::vector<RecordedBox>{InfoBox("Job done.")});
}

TEST_F(FrameRateTest, SubViewerTimesAreRewrittenAndTextsGetTheirBlankLine) {
  // The words after the two times on a time line are dropped. Times are scaled and cut to
  // hundredths: 60 s becomes 62.5625 s, written 00:01:02.56, and 121.5 s becomes 126.689 s,
  // written 00:02:06.68.
  std::string source = CrLf({
      "[INFORMATION]",
      "[END INFORMATION]",
      "",
      "[SUBTITLE]",
      "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial",
      "00:01:00.00,00:01:02.00",
      "Hello[br]world",
      "",
      "00:02:00.00,00:02:01.50 trailing words",
      "Bye",
  });
  // The header keeps its lines (the loader drops the empty one) and gets no
  // blank lines; every text after the first time line does.
  EXPECT_EQ(Change(source), TargetText({
                                "[INFORMATION]",
                                "[END INFORMATION]",
                                "[SUBTITLE]",
                                "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial",
                                "00:01:02.56,00:01:04.64",
                                "Hello[br]world",
                                "",
                                "00:02:05.12,00:02:06.68",
                                "Bye",
                            }));
  EXPECT_EQ(run.ui.boxes, std::vector<RecordedBox>{InfoBox("Job done.")});
}

// The factor is the coefficient box's number or, toward a last time, the desired last time divided
// by the detected one: 3000 over 6000 gives 0.5, the same output as the coefficient .5. Frames are
// cut down as well, so 21 times .5 is 10.5, written 10. A blank line follows each text before the
// next subtitle, whatever its form.
TEST_F(FrameRateTest, CoefficientFromTheCoefficientBoxOrTheLastTimes) {
  const std::string source = CrLf({"00:00:10.00,00:00:12.34 x", "Text", "{10}{21}Frames"});
  struct Case {
    const char* use;
    const char* CoefficientEdit;
    int desired;
    int detected;
    std::string expected;
    std::vector<RecordedBox> boxes;
  } cases[] = {
      {"coefficient",
       "2",
       0,
       0,
       TargetText({"00:00:20.00,00:00:24.68", "Text", "", "{20}{42}Frames"}),
       {InfoBox("Job done.")}},
      {"coefficient",
       ".5",
       0,
       0,
       TargetText({"00:00:05.00,00:00:06.17", "Text", "", "{5}{10}Frames"}),
       {InfoBox("Job done.")}},
      // Not a number: the checks refuse it before a job runs; the
      // operation alone reads it as 0, and every time and frame becomes 0.
      {"coefficient",
       "1,5",
       0,
       0,
       TargetText({"00:00:00.00,00:00:00.00", "Text", "", "{0}{0}Frames"}),
       {InfoBox("Job done.")}},
      // Equal desired and detected times: the time lines come out in the
      // standard form with the same times.
      {"last ref. time",
       "",
       90000,
       90000,
       TargetText({"00:00:10.00,00:00:12.34", "Text", "", "{10}{21}Frames"}),
       {InfoBox("Job done.")}},
      {"last ref. time",
       "",
       3000,
       6000,
       TargetText({"00:00:05.00,00:00:06.17", "Text", "", "{5}{10}Frames"}),
       {InfoBox("Job done.")}},
  };
  for (const Case& c : cases) {
    // Each case uses its own run with the default 25 to 25 rates, not the fixture's run, so only
    // the coefficient or the last times change the output.
    OperationRun each;
    // A use label containing "time" picks ToLastTime; any other label picks ByCoefficient.
    const bool toTime = std::string(c.use).find("time") != std::string::npos;
    each.job.frameRateMethod =
        toTime ? FrameRateMethod::ToLastTime : FrameRateMethod::ByCoefficient;
    each.job.coefficient = c.CoefficientEdit;
    each.state.values.desiredLastTime = c.desired;
    each.state.values.detectedLastTime = c.detected;
    // The streamed labels tell which case failed.
    EXPECT_EQ(each.Run(source, ChangeFrameRate), c.expected) << c.use << " " << c.CoefficientEdit;
    EXPECT_EQ(each.ui.boxes, c.boxes) << c.use << " " << c.CoefficientEdit;
  }
}

// The detected last time is the divisor of the factor, so 0 is refused: ChangeFrameRate throws a
// Failure before any line is read or written, leaving the read cursor and the output count at 0.
TEST_F(FrameRateTest, DetectedLastTimeOfZeroRefusesTheJob) {
  run.job.frameRateMethod = FrameRateMethod::ToLastTime;
  run.state.values.desiredLastTime = 6000;
  run.state.values.detectedLastTime = 0;
  // Load is called without Run so that the operation can sit in a try block and the state can be
  // checked after the throw.
  run.Load(CrLf({"00:00:10.00,00:00:12.00", "Text"}));
  try {
    ChangeFrameRate(run.jobRun);
    FAIL() << "the job ran";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(),
                 "The detected last ref. time is 00:00:00.00: the frame rate cannot be "
                 "changed toward a desired last time");
  }
  EXPECT_EQ(run.state.readCursor, 0);
  EXPECT_EQ(run.state.out.count, 0);
}

TEST_F(FrameRateTest, FrameFieldThatIsNoWholeNumberEndsTheJob) {
  // The first line is already written when the second line's frame field fails to parse, so the
  // output count is 1; the Failure carries the field's text, and the operation shows no box of its
  // own.
  run.Load(CrLf({"{100}{200}One", "{1a0}{400}Two", "{500}{600}Three"}));
  try {
    ChangeFrameRate(run.jobRun);
    FAIL() << "the job ran";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "'1a0' is not a valid integer value");
  }
  EXPECT_EQ(run.state.out.count, 1);
  EXPECT_TRUE(run.ui.boxes.empty());
}

TEST_F(FrameRateTest, StopEndsTheLoopAfterTheLineUnderWay) {
  // The hook runs whenever the job yields to the window. Setting userStopped once two lines are
  // read lets the second line finish but ends the loop before the third, and a User break box
  // takes the place of Job done.
  run.ui.onProcessMessages = [this] {
    if (run.state.readCursor == 2) run.state.userStopped = true;
  };
  EXPECT_EQ(Change(CrLf({"{100}{200}One", "{300}{400}Two", "{500}{600}Three"})),
            TargetText({"{104}{208}One", "{312}{417}Two"}));
  EXPECT_EQ(run.ui.boxes, std::vector<RecordedBox>{InfoBox("User break ! ")});
}

}  // namespace
}  // namespace tivoran

namespace tivoran {
namespace {

using testing::ErrorBox;
using testing::WindowJob;

// A whole job through the main window: the frame rate option is chosen and clicked as a user
// would, and c refers to that window's controls.
struct FrameRateJob : ::testing::Test {
  WindowJob job{&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked};
  Controls& c = job.form.controls();
};

// The rate boxes give the same 25 / 23.976 factor as the direct tests: 100 and 200 become 104 and
// 208, and the empty start field is kept.
TEST_F(FrameRateJob, RatesOfTheWindowGiveTheCoefficient) {
  job.Source(CrLf({"{100}{200}Hello", "{}{50}Empty start"}));
  c.SourceRateBox.SetText("23.976");
  c.TargetRateBox.SetText("25.000");
  job.form.GoClicked();
  EXPECT_EQ(testing::ReadFile(job.target()), TargetText({"{104}{208}Hello", "{}{52}Empty start"}));
  EXPECT_EQ(job.ui.boxes, std::vector<RecordedBox>{InfoBox("Job done.")});
}

// The last time label shows the start of the last time line, 60 s. A desired 00:02:00.00 typed in
// the coefficient box gives a factor of 2, so 10 s becomes 20 s and 62 s becomes 124 s.
TEST_F(FrameRateJob, DesiredLastTimeScalesToTheDetectedOne) {
  job.Source(CrLf({"00:00:10.00,00:00:12.00", "One", "00:01:00.00,00:01:02.00", "Two"}));
  // ASSERT stops the test before GO if naming the source did not fill the label.
  ASSERT_EQ(c.LastTimeLabel.Text(), "00:01:00.00");
  c.UseCheck.Checked = true;
  job.form.UseClicked();
  c.UseBox.SetText("last ref. time");
  c.CoefficientEdit.SetText("00:02:00.00");
  job.form.GoClicked();
  EXPECT_EQ(testing::ReadFile(job.target()),
            TargetText({"00:00:20.00,00:00:24.00", "One", "", "00:02:00.00,00:02:04.00", "Two"}));
  EXPECT_EQ(job.ui.boxes, std::vector<RecordedBox>{InfoBox("Job done.")});
}

// The source's rate line fills the rate box when the source is chosen; what
// the user types there later is the source rate, and a MicroDVD target
// states the rate its frames are at.
TEST_F(FrameRateJob, TheRateBoxAsTheUserLeftItAndTheTargetsRateLine) {
  // The first line's text is the source's rate and it is rewritten: toward a target rate it states
  // that rate, and by coefficient it states the source rate box. Typed 25 toward 30 gives a factor
  // of 1.2, so frames 24 and 48 become 28.8 and 57.6, written 28 and 57.
  const std::string source = CrLf({"{1}{1}23.976", "{24}{48}Hi"});
  struct {
    const char* what;
    const char* rate;        // typed after choosing the source; none: left as filled
    const char* targetRate;  // none: by coefficient 2
    std::string expected;
  } cases[] = {
      {"the rate line's rate", nullptr, "25", TargetText({"{1}{1}25", "{25}{50}Hi"})},
      {"the rate typed over it", "25", "30", TargetText({"{1}{1}30", "{28}{57}Hi"})},
      {"by coefficient at the rate line's rate", nullptr, nullptr,
       TargetText({"{1}{1}23.976", "{48}{96}Hi"})},
      {"by coefficient at the rate typed", "25", nullptr, TargetText({"{1}{1}25", "{48}{96}Hi"})},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    WindowJob each{&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked};
    Controls& ec = each.form.controls();
    each.Source(source);
    // Naming the source fills the rate box from its rate line before anything is typed.
    EXPECT_EQ(ec.SourceRateBox.Text(), "23.976");
    if (k.rate) ec.SourceRateBox.SetText(k.rate);
    if (k.targetRate) {
      ec.TargetRateBox.SetText(k.targetRate);
    } else {
      ec.UseCheck.Checked = true;
      each.form.UseClicked();
      ec.UseBox.SetText("coefficient");
      ec.CoefficientEdit.SetText("2");
    }
    each.form.GoClicked();
    EXPECT_EQ(testing::ReadFile(each.target()), k.expected);
  }
}

// The rate typed after the source was named is the one a change toward a
// last time scales by: the source's rate line must not come back over it
// (a source missing when it was named is looked at again at GO), and the
// last time shown at the rate line's rate is found again at the typed one.
TEST_F(FrameRateJob, TheLastTimeIsFoundAtTheRateTyped) {
  // At the rate line's 23.976, frame 24 is 1.001 s and shows 00:00:01.00; at the typed 25 it is
  // 0.96 s, so a desired 3.84 s is a factor of 4, and frames 24 and 48 become 96 and 192.
  const std::string source = CrLf({"{1}{1}23.976", "{24}{48}Hi"});
  for (bool writtenLate : {true, false}) {
    SCOPED_TRACE(writtenLate ? "written after it was named" : "there when chosen");
    WindowJob each{&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked};
    Controls& ec = each.form.controls();
    ec.TargetPathEdit.SetText(each.target());
    // A file named before it exists leaves the last time unknown; it is written only afterwards,
    // so GO has to read it itself.
    if (writtenLate) {
      ec.SourcePathEdit.SetText(each.dir.File("late.sub"));
      ASSERT_EQ(ec.LastTimeLabel.Text(), "<unknown>");
      each.dir.Write("late.sub", source);
    } else {
      each.Source(source);
      ASSERT_EQ(ec.LastTimeLabel.Text(), "00:00:01.00");
    }
    ec.SourceRateBox.SetText("25");
    ec.UseCheck.Checked = true;
    each.form.UseClicked();
    ec.UseBox.SetText("last ref. time");
    ec.CoefficientEdit.SetText("00:00:03.84");  // 4 times 24 frames at 25 fps
    each.form.GoClicked();
    // GO keeps the typed rate rather than reading the rate line again, and it shows the last time
    // again at that rate.
    EXPECT_EQ(ec.SourceRateBox.Text(), "25");
    EXPECT_EQ(ec.LastTimeLabel.Text(), "00:00:00.96");
    EXPECT_EQ(testing::ReadFile(each.target()), TargetText({"{1}{1}25", "{96}{192}Hi"}));
  }
}

// Each failure shows only its error box, writes no target file and leaves the find-first-time
// button enabled again.
TEST_F(FrameRateJob, FailuresEndTheJobWithoutATarget) {
  struct {
    const char* what;
    std::string source;
    bool lastTime;
    const char* error;
  } cases[] = {
      {"detected last time of 0", CrLf({"00:00:00.00,00:00:01.00", "One"}), true,
       "The detected last ref. time is 00:00:00.00: the frame rate cannot be changed toward a "
       "desired last time"},
      {"frame field not a whole number", CrLf({"{100}{200}One", "{1a0}{400}Two"}), false,
       "'1a0' is not a valid integer value"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    WindowJob each{&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked};
    Controls& ec = each.form.controls();
    each.Source(k.source);
    // Only the last time case needs the desired-time setup; the other case fails while parsing its
    // second line.
    if (k.lastTime) {
      ec.UseCheck.Checked = true;
      each.form.UseClicked();
      ec.UseBox.SetText("last ref. time");
      ec.CoefficientEdit.SetText("00:01:00.00");
    }
    each.form.GoClicked();
    EXPECT_FALSE(std::filesystem::exists(each.target()));
    EXPECT_EQ(each.ui.boxes, std::vector<RecordedBox>{ErrorBox(k.error)});
    EXPECT_TRUE(ec.FindFirstTimeButton.Enabled);
  }
}

}  // namespace
}  // namespace tivoran
