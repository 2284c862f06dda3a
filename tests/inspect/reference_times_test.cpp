/*
 * Tests the reference times read from a subtitle source. FindFirstTimeClicked fills FirstTimeLabel
 * and the four time fields. The change handling of SourcePathEdit fills LastTimeLabel and
 * CoefficientEdit and loads the source table into the RunState. Source bundles a temporary folder,
 * a scripted UI and a MainWindowLogic built on that UI. LastReferenceTime is also called directly
 * on a JobRun built from the controls, so its result can be compared with what the change handling
 * showed.
 */
#include "inspect/reference_times.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/line_formats.h"
#include "platform/failure.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ErrorBox;
using testing::RecordedBox;
using testing::ScriptedUi;
using testing::TempDir;

using Boxes = std::vector<RecordedBox>;

const char* const kEndOfFile = "End of file met !\r\nCannot find Reference Time.";

// n text lines, each "line k" with its CR LF.
std::string TextLines(int n) {
  std::string out;
  for (int k = 1; k <= n; ++k) out += "line " + std::to_string(k) + "\r\n";
  return out;
}

struct Source {
  TempDir dir;
  ScriptedUi ui;
  // ui is declared before form, so it is already built when form takes it.
  MainWindowLogic form{ui};

  // Writes the source and chooses it; the boxes of choosing it are dropped.
  void Choose(const std::string& content, const std::string& fps = "25.000") {
    // The rate is set before the path because setting the path runs the change handling, which
    // reads the rate.
    form.controls().SourceRateBox.SetText(fps);
    form.controls().SourcePathEdit.SetText(dir.Write("source.sub", content));
    ui.boxes.clear();
  }
  // Joins the four time fields with '|', e.g. "00|01|02|03".
  std::string Fields() {
    const Controls& c = form.controls();
    return c.HoursEdit.Text() + "|" + c.MinutesEdit.Text() + "|" + c.SecondsEdit.Text() + "|" +
           c.HundredthsEdit.Text();
  }
};

// MicroDVD frames are divided by the rate: 250/25 gives 10.00 s and 100/23.976 = 4.1708 gives
// 04.17. A SubRip fraction is milliseconds, so ".50" is 50 ms and shows as 01.05. A "{1}{1}23.976"
// first line overrides the 25.000 in the rate box.
TEST(FindFirstTimeButton, FirstReferenceTime) {
  struct {
    const char* what;
    std::string content;
    std::string fps;
    std::string shown;  // FirstTimeLabel
    std::string fields;
  } cases[] = {
      {"SubViewer time line on line 13", TextLines(12) + CrLf({"00:01:02.03,00:01:05.00", "Hi"}),
       "25.000", "00:01:02.03", "00|01|02|03"},
      {"MicroDVD at 25", CrLf({"{250}{300}Hello"}), "25.000", "00:00:10.00", "00|00|10|00"},
      {"MicroDVD at 23.976 rounds down", CrLf({"{100}{200}"}), "23.976", "00:00:04.17",
       "00|00|04|17"},
      {"fraction of a frame", CrLf({"{12.5}{20}x"}), "25", "00:00:00.50", "00|00|00|50"},
      {"time line on line 40", TextLines(39) + CrLf({"00:00:07.00,00:00:08.00", "x"}), "25.000",
       "00:00:07.00", "00|00|07|00"},
      {"three lines, time on the last", CrLf({"a", "b", "00:00:01.50,00:00:02.00"}), "25.000",
       "00:00:01.50", "00|00|01|50"},
      {"a malformed time line does not stop the search",
       CrLf({"0:00:01.00,0:00:02.00", "a", "00:20:00.00,00:20:01.00"}), "25.000", "00:20:00.00",
       "00|20|00|00"},
      {"SubViewer minutes beyond 59 are carried", CrLf({"00:75:00.00,00:76:00.00"}), "25.000",
       "01:15:00.00", "01|15|00|00"},
      {"SubRip", CrLf({"1", "0:00:01.50 --> 0:00:02,000", "Hi"}), "25.000", "00:00:01.05",
       "00|00|01|05"},  // 50 ms
      {"SubRip starting before 0", CrLf({"1", "-0:00:01,000 --> 0:00:02,000", "Hi"}), "25.000",
       "00:00:00.00", "00|00|00|00"},
      {"MicroDVD rate line", CrLf({"{1}{1}23.976", "{100}{200}b"}), "25.000", "00:00:04.17",
       "00|00|04|17"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Source s;
    s.Choose(k.content, k.fps);
    s.form.controls().SignBox.SetText("-");
    s.form.FindFirstTimeClicked();
    // A time that is found shows no box at all.
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_EQ(s.form.controls().FirstTimeLabel.Text(), k.shown);
    EXPECT_EQ(s.Fields(), k.fields);
    EXPECT_EQ(s.form.controls().SignBox.Text(), "-");
  }
}

// Every failure leaves the time fields and the shown time as they were.
TEST(FindFirstTimeButton, FailuresChangeNothing) {
  struct {
    const char* what;
    std::string content;  // empty: no source file at all
    std::string fps;
    Boxes boxes;
  } cases[] = {
      {"no source", "", "25.000", {ErrorBox("Cannot find source file !")}},
      {"time line on line 41",
       TextLines(40) + CrLf({"00:00:07.00,00:00:08.00", "x"}),
       "25.000",
       {ErrorBox(kEndOfFile)}},
      {"zero frame rate", CrLf({"{250}{300}Hello"}), "0", {ErrorBox(kZeroSourceRate)}},
      {"frame rate that is not a number",
       CrLf({"{250}{300}Hello"}),
       "25 fps",
       {ErrorBox("25 fps is not a numerical value !"), ErrorBox(kZeroSourceRate)}},
      {"SubViewer field that is not a number",
       CrLf({"0a:00:01.00,00:00:02.00"}),
       "25.000",
       {ErrorBox("'0a' is not a valid integer value")}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Source s;
    // The no-source case skips Choose and points the path at a file that is not written.
    if (k.content.empty()) {
      s.form.controls().SourcePathEdit.SetText(s.dir.File("missing.sub"));
    } else {
      s.Choose(k.content, k.fps);
    }
    Controls& c = s.form.controls();
    // Setting the rate again matters for the no-source case, which skipped Choose.
    c.SourceRateBox.SetText(k.fps);
    // These values are what a failure must leave untouched; the other fields keep the "0" they
    // hold in a new form.
    c.FirstTimeLabel.SetText("before");
    c.MinutesEdit.SetText("7");
    s.form.FindFirstTimeClicked();
    EXPECT_EQ(s.ui.boxes, k.boxes);
    EXPECT_EQ(c.FirstTimeLabel.Text(), "before");
    EXPECT_EQ(s.Fields(), "0|7|0|0");
  }
}

// The last reference time as SourcePathEdit's change handling shows it, in LastTimeLabel and
// CoefficientEdit.
TEST(SeekLast, LastReferenceTime) {
  // The last time keeps a SubViewer start as written (00:75 is not carried) and truncates SubRip
  // milliseconds (,456 gives .45). A MicroDVD frame must be a whole number, and 500/25 gives
  // 20.00. A malformed last time line gives "<unknown>" rather than an earlier good one. An empty
  // rate is the zero-rate failure.
  struct {
    const char* what;
    std::string content;
    std::string fps;
    std::string last;
    Boxes boxes;
  } cases[] = {
      {"SubViewer",
       CrLf({"00:00:01.00,00:00:02.00", "a", "01:23:45.67,01:23:50.00", "The end"}),
       "25.000",
       "01:23:45.67",
       {}},
      {"SubViewer start kept as written",
       CrLf({"00:75:00.00,00:76:00.00", "a"}),
       "25.000",
       "00:75:00.00",
       {}},
      {"MicroDVD at 25",
       CrLf({"{1}{2}a", "{500}{600}b", "trailing text"}),
       "25.000",
       "00:00:20.00",
       {}},
      {"MicroDVD at 23.976", CrLf({"{100}{200}b"}), "23.976", "00:00:04.17", {}},
      {"SubRip",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hi", "", "2", "01:02:03,456 --> 01:02:04,000",
             "Bye"}),
       "25.000",
       "01:02:03.45",
       {}},
      {"MicroDVD rate line fills the rate box",
       CrLf({"{1}{1}23.976", "{100}{200}b"}),
       "25.000",
       "00:00:04.17",
       {}},
      {"last time line malformed",
       CrLf({"00:00:01.00,00:00:02.00", "a", "0:00:03.00,0:00:04.00", "b"}),
       "25.000",
       "<unknown>",
       {}},
      {"no time line", CrLf({"just", "text"}), "25.000", "<unknown>", {}},
      {"MicroDVD frame read as a whole number",
       CrLf({"{12.5}{20}x"}),
       "25.000",
       "<unknown>",
       {ErrorBox("'12.5' is not a valid integer value")}},
      {"zero frame rate", CrLf({"{500}{600}b"}), "", "<unknown>", {ErrorBox(kZeroSourceRate)}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ScriptedUi ui;
    MainWindowLogic form(ui);
    TempDir dir;
    Controls& c = form.controls();
    c.SourceRateBox.SetText(k.fps);
    // The coefficient is given a value that only a successful change handling replaces.
    c.CoefficientEdit.SetText("1.5");
    c.SourcePathEdit.SetText(dir.Write("source.sub", k.content));
    EXPECT_EQ(ui.boxes, k.boxes);
    EXPECT_EQ(c.LastTimeLabel.Text(), k.last);
    // A failure ends the change handling before CoefficientEdit is filled.
    EXPECT_EQ(c.CoefficientEdit.Text(), k.boxes.empty() ? k.last : "1.5");

    ui.boxes.clear();
    // The job is taken from the controls after the change, so the direct call sees the same rate
    // and source path.
    Job job = form.JobFromControls();
    JobRun run(job, form.state(), ui);
    if (k.boxes.empty()) {
      EXPECT_EQ(LastReferenceTime(run), k.last);
    } else {
      // Where the change handling showed a box, the direct call throws Failure instead.
      EXPECT_THROW(LastReferenceTime(run), Failure);
    }
  }
}

// The path is set on the Job, not on the control, so no change handling runs; a missing source
// gives "<unknown>" with no box and no write to LastTimeLabel.
TEST(SeekLast, SourceThatDoesNotExistLeavesSlrtAlone) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  form.controls().LastTimeLabel.SetText("00:00:01.00");
  Job job = form.JobFromControls();
  job.sourcePath = "/no/such/source.sub";
  JobRun run(job, form.state(), ui);
  EXPECT_EQ(LastReferenceTime(run), "<unknown>");
  EXPECT_EQ(form.controls().LastTimeLabel.Text(), "00:00:01.00");
  EXPECT_TRUE(ui.boxes.empty());
}

// Typing the path runs the change handling at every character; only the
// whole name loads the source.
TEST(SourceChange, TypedPathLoadsOnlyWhenComplete) {
  Source s;
  const std::string path = s.dir.Write("movie.sub", CrLf({"{1}{2}a", "{50}{60}b"}));
  Controls& c = s.form.controls();
  RunState& job = s.form.state();
  // Cut marks, read cursor and first time are set so that loading the complete path can be seen to
  // reset them.
  s.form.SetCutMarks(CutMarks{1, 1});
  job.readCursor = 3;
  c.FirstTimeLabel.SetText("00:00:01.00");

  // Typed from the folder on: a file named by a shorter prefix of the path
  // elsewhere on the system must not count.
  std::string typed = s.dir.path() + "/";
  // Only the part after the folder is typed, one character per SetText.
  for (char ch : path.substr(typed.size())) {
    typed += ch;
    c.SourcePathEdit.SetText(typed);
    // The loop stops before the checks at the complete path, because that one loads the source.
    if (typed == path) break;
    ASSERT_EQ(c.LastTimeLabel.Text(), "<unknown>") << typed;
    ASSERT_EQ(c.CoefficientEdit.Text(), "<unknown>") << typed;
    ASSERT_EQ(job.source.count, 0);
    ASSERT_EQ(job.source.path, "");
  }
  // The last start, frame 50, shows as 00:00:02.00.
  EXPECT_EQ(c.LastTimeLabel.Text(), "00:00:02.00");
  EXPECT_EQ(c.CoefficientEdit.Text(), "00:00:02.00");
  EXPECT_EQ(job.source.path, path);
  EXPECT_EQ(job.source.count, 2);
  EXPECT_EQ(job.readCursor, 0);
  EXPECT_FALSE(s.form.cutMarks());
  EXPECT_EQ(c.FirstTimeLabel.Text(), "");
  EXPECT_TRUE(s.ui.boxes.empty());
}

// Choosing another source forgets the automatically placed cut lines and
// the loaded table, also when the new name is not a file.
TEST(SourceChange, NewSourceForgetsTheOldOne) {
  Source s;
  s.Choose(CrLf({"{1}{2}a"}));
  RunState& job = s.form.state();
  ASSERT_EQ(job.source.count, 1);
  s.form.SetCutMarks(CutMarks{1, 1});
  s.form.controls().SourcePathEdit.SetText(s.dir.path());  // a folder is not a source
  // The count drops to 0 even though the new path names no file.
  EXPECT_EQ(job.source.count, 0);
  EXPECT_FALSE(s.form.cutMarks());
  EXPECT_EQ(s.form.controls().LastTimeLabel.Text(), "<unknown>");
  EXPECT_TRUE(s.ui.boxes.empty());
}

}  // namespace
}  // namespace tivoran
