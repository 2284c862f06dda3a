#include "operations/delay_expander.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "operations/operation_run.h"
#include "platform/failure.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ErrorBox;
using testing::InfoBox;
using testing::OperationRun;
using testing::RecordedBox;
using testing::TargetText;

using Lines = std::vector<std::string>;

// The lines each followed by CR LF, or, for a target, with no line end
// after the last one.
std::string Join(const Lines& lines, bool lastLineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  if (!lastLineEnd && !text.empty()) text.resize(text.size() - 2);
  return text;
}

struct Case {
  const char* delay;
  double fps;
  Lines source;
  Lines expected;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    OperationRun run;
    run.job.delay = c.delay;
    run.state.values.sourceFps = c.fps;
    EXPECT_EQ(run.Run(Join(c.source, true), ExpandDelays), Join(c.expected, false))
        << c.delay << " " << c.source[0] << " / " << (c.source.size() > 1 ? c.source[1] : "");
    EXPECT_EQ(run.ui.boxes, std::vector<RecordedBox>{InfoBox("Job done.")});
  }
}

TEST(DelayExpander, SubViewerEndGrowsUpToTheNextStartAndNeverShrinks) {
  RunCases({
      // Room enough before the next start.
      {"1.5",
       25,
       {"00:00:01.00,00:00:02.00", "One", "00:00:05.00,00:00:06.00", "Two"},
       {"00:00:01.00,00:00:03.50", "One", "", "00:00:05.00,00:00:07.50", "Two"}},
      // It would pass the next start: it ends 25 before it.
      {"1.5",
       25,
       {"00:00:01.00,00:00:02.00", "One", "00:00:02.50,00:00:04.00", "Two"},
       {"00:00:01.00,00:00:02.25", "One", "", "00:00:02.50,00:00:05.50", "Two"}},
      // 25 before the next start would shorten it: it keeps its end.
      {"1.5",
       25,
       {"00:00:01.00,00:00:02.00", "One", "00:00:01.50,00:00:04.00", "Two"},
       {"00:00:01.00,00:00:02.00", "One", "", "00:00:01.50,00:00:05.50", "Two"}},
      // Reaching the next start exactly, or ending within 25 of it, is left.
      {"1.5",
       25,
       {"00:00:01.00,00:00:02.00", "One", "00:00:03.50,00:00:04.00", "Two"},
       {"00:00:01.00,00:00:03.50", "One", "", "00:00:03.50,00:00:05.50", "Two"}},
      {"1.5",
       25,
       {"00:00:01.00,00:00:02.00", "One", "00:00:03.60,00:00:04.00", "Two"},
       {"00:00:01.00,00:00:03.50", "One", "", "00:00:03.60,00:00:05.50", "Two"}},
      // The last subtitle grows by the delay up to 2.5 seconds, else 2.25.
      {"1.5", 25, {"00:00:01.00,00:00:02.00", "One"}, {"00:00:01.00,00:00:03.50", "One"}},
      {"2.5", 25, {"00:00:01.00,00:00:02.00", "One"}, {"00:00:01.00,00:00:04.50", "One"}},
      {"3", 25, {"00:00:01.00,00:00:02.00", "One"}, {"00:00:01.00,00:00:04.25", "One"}},
      // Hundredths of the delay are cut downwards.
      {"0.019", 25, {"00:00:01.00,00:00:02.00", "One"}, {"00:00:01.00,00:00:02.01", "One"}},
      // A time line that is the last line of the table still bounds the one
      // before it.
      {"1.5",
       25,
       {"00:00:01.00,00:00:02.00", "One", "00:00:02.50,00:00:04.00"},
       {"00:00:01.00,00:00:02.25", "One", "", "00:00:02.50,00:00:05.50"}},
  });
}

TEST(DelayExpander, MicroDvdEndGrowsAtTheSourceRateBeforeTheNextLine) {
  RunCases({
      {"1.5", 25, {"{100}{200}One", "{300}{400}Two"}, {"{100}{237}One", "{300}{437}Two"}},
      {"1.5", 25, {"{100}{200}One", "{230}{400}Two"}, {"{100}{224}One", "{230}{437}Two"}},
      // A next start before the old end pulls the end back, yet never
      // before the start: a next subtitle that starts too soon after it, or
      // before it (a file out of order), leaves the end as it was.
      {"1.5", 25, {"{100}{200}One", "{110}{400}Two"}, {"{100}{104}One", "{110}{437}Two"}},
      {"1.5", 25, {"{100}{200}One", "{100}{400}Two"}, {"{100}{200}One", "{100}{437}Two"}},
      {"1.5", 25, {"{40}{160}One", "{1}{50}Two"}, {"{40}{160}One", "{1}{87}Two"}},
      {"1.5", 23.976, {"{100}{200}One", "{230}{400}Two"}, {"{100}{225}One", "{230}{435}Two"}},
      // No next line, or none with a start frame to read: no bound.
      {"1.5", 25, {"{100}{200}One"}, {"{100}{237}One"}},
      {"1.5",
       25,
       {"{100}{200}One", "Title", "{210}{300}Two"},
       {"{100}{237}One", "Title", "{210}{337}Two"}},
      {"1.5", 25, {"{100}{200}One", "{}{400}Two"}, {"{100}{237}One", "{}{437}Two"}},
      {"1.5", 25, {"{100}{200}One", "{2x0}{400}Two"}, {"{100}{237}One", "{2x0}{437}Two"}},
      // The start frame is written back as it stands; an empty end stays.
      {"1.5", 25, {"{0100}{200}One", "{300}{}Two"}, {"{0100}{237}One", "{300}{}Two"}},
  });
}

TEST(DelayExpander, LookAheadReadsDoNotConsumeLinesNorStepTheProgressBar) {
  // Two time lines far apart, each followed by many text lines: every line
  // comes out once, in order, although the look-ahead has read it before.
  Lines source = {"[SUBTITLE]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial",
                  "00:00:01.00,00:00:02.00"};
  Lines expected = {source[0], source[1], "00:00:01.00,00:00:03.50"};
  const int kTexts = 40;
  for (int part = 0; part < 2; ++part) {
    if (part == 1) {
      source.push_back("00:01:00.00,00:01:02.00");
      expected.push_back("00:01:00.00,00:01:03.50");
    }
    for (int i = 0; i < kTexts; ++i) {
      std::string text = "Line " + std::to_string(part) + "." + std::to_string(i);
      source.push_back(text);
      expected.push_back(text);
      expected.push_back("");
    }
  }
  expected.pop_back();  // trailing lines without text are not written

  OperationRun run;
  // When the first look-ahead has reached the second time line, the bar
  // still shows the three lines of the main pass.
  const int secondTimeLine = 3 + kTexts + 1;
  int barAtSecondTimeLine = -1;
  run.ui.onProcessMessages = [&] {
    if (run.state.readCursor == secondTimeLine && barAtSecondTimeLine < 0) {
      barAtSecondTimeLine = run.state.progress.position;
    }
  };
  EXPECT_EQ(run.Run(Join(source, true), ExpandDelays), Join(expected, false));
  EXPECT_EQ(barAtSecondTimeLine, 3);
  EXPECT_EQ(run.ui.boxes, std::vector<RecordedBox>{InfoBox("Job done.")});
  const int lines = static_cast<int>(source.size());
  EXPECT_EQ(run.state.readCursor, lines);
  EXPECT_EQ(run.state.out.count, lines);
  EXPECT_EQ(run.state.progress.position, lines);
  // The line counter counts every read: the first look-ahead reads up to
  // and with the second time line, the second one to the end.
  EXPECT_EQ(std::to_string(run.state.progress.linesRead),
            std::to_string(lines + (kTexts + 1) + kTexts));

  OperationRun mdvd;
  mdvd.Run(CrLf({"{1}{2}a", "{3}{4}b", "{5}{6}c"}), ExpandDelays);
  EXPECT_EQ(mdvd.state.progress.position, 3);
  EXPECT_EQ(std::to_string(mdvd.state.progress.linesRead), "5");  // the last line has no next line
}

TEST(DelayExpander, DelayOfZeroStoresNothingAndEndsAsABreak) {
  struct {
    const char* delay;
    std::vector<RecordedBox> boxes;
  } cases[] = {
      {"0", {InfoBox("User break ! ")}},
      {"", {InfoBox("User break ! ")}},
      // The checks refuse it before a job runs; alone, the operation reads 0.
      {"-1", {InfoBox("User break ! ")}},
  };
  for (const auto& c : cases) {
    OperationRun run;
    run.job.delay = c.delay;
    EXPECT_EQ(run.Run(CrLf({"00:00:01.00,00:00:02.00", "One"}), ExpandDelays), "") << c.delay;
    EXPECT_EQ(run.state.readCursor, 0) << c.delay;
    EXPECT_EQ(run.ui.boxes, c.boxes) << c.delay;
  }
}

TEST(DelayExpander, EndFrameThatIsNoWholeNumberEndsTheJob) {
  OperationRun run;
  run.Load(CrLf({"{100}{200}One", "{300}{4o0}Two", "{500}{600}Three"}));
  try {
    ExpandDelays(run.jobRun);
    FAIL() << "the job ran";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "'4o0' is not a valid integer value");
  }
  EXPECT_EQ(run.state.out.count, 1);
  EXPECT_TRUE(run.ui.boxes.empty());
}

TEST(DelayExpander, StopDuringALookAheadEndsAfterTheLineUnderWay) {
  OperationRun run;
  run.ui.onProcessMessages = [&run] {
    if (run.ui.processMessagesCalls == 2) run.state.userStopped = true;  // first look-ahead read
  };
  EXPECT_EQ(run.Run(CrLf({"00:00:01.00,00:00:02.00", "One", "00:00:02.50,00:00:04.00", "Two"}),
                    ExpandDelays),
            "00:00:01.00,00:00:02.25");
  EXPECT_EQ(run.ui.boxes, std::vector<RecordedBox>{InfoBox("User break ! ")});
}

}  // namespace
}  // namespace tivoran

namespace tivoran {
namespace {

using testing::WindowJob;

TEST(DelayExpanderJob, DelayOfTheWindowLengthensTheSubtitles) {
  WindowJob job{&Controls::ExpandDelaysOption, &MainWindowLogic::ExpandDelaysClicked};
  job.Source(CrLf({"00:00:01.00,00:00:02.00", "One", "00:00:02.50,00:00:04.00", "Two"}));
  job.form.controls().DelayEdit.SetText("1.5");
  job.form.GoClicked();
  EXPECT_EQ(testing::ReadFile(job.target()),
            TargetText({"00:00:01.00,00:00:02.25", "One", "", "00:00:02.50,00:00:05.50", "Two"}));
  EXPECT_EQ(job.ui.boxes, std::vector<RecordedBox>{InfoBox("Job done.")});
}

TEST(DelayExpanderJob, DelayOfZeroIsRefused) {
  WindowJob job{&Controls::ExpandDelaysOption, &MainWindowLogic::ExpandDelaysClicked};
  job.Source(CrLf({"{100}{200}One"}));
  job.form.controls().DelayEdit.SetText("0");
  job.form.GoClicked();
  EXPECT_FALSE(std::filesystem::exists(job.target()));
  EXPECT_EQ(job.ui.boxes,
            std::vector<RecordedBox>{testing::ErrorBox(
                "Invalid delay !\r\n\"0\" is not a number of seconds greater than 0")});
}

}  // namespace
}  // namespace tivoran
