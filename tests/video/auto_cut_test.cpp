/*
 * Tests how cut marks are placed in a subtitle table from part 1's length and the time part 2
 * begins within it, and how [CUT] or [CUTB]/[CUTE] lines are then inserted before the marked
 * lines. PlaceCutMarks is driven directly on an EngineRun whose table LoadTable fills; AddCutLines
 * then runs with the marks it returned, and Table reads the result back. The AutoCut fixture
 * drives the window's Auto button instead, through a ScriptedUi whose queued files and answers
 * feed the dialogs in order and whose recorded boxes and dialogs are compared. The last tests run
 * GO on a split job after Auto.
 */
#include "video/auto_cut.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/lines.h"
#include "core/source_reuse.h"
#include "platform/failure.h"
#include "support/avi_builder.h"
#include "support/engine_run.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::EngineRun;
using testing::ErrorBox;
using testing::Fixture;
using testing::PlainBox;
using testing::Question;
using testing::RecordedBox;
using testing::ScriptedUi;
using testing::TempDir;

using Lines = std::vector<std::string>;

// Replaces the whole table and sets count to match, each line given the two-character line ending
// the engine's table holds.
void LoadTable(EngineRun& cx, const Lines& lines) {
  cx.state.source.lines.Clear();
  cx.state.source.count = 0;
  for (const std::string& l : lines) cx.state.source.lines.Set(cx.state.source.count++, l + "\r\n");
}

// Drops the last two characters of every line, which assumes each line ends as LoadTable writes
// it.
Lines Table(const EngineRun& cx) {
  Lines out;
  for (int i = 0; i < cx.state.source.count; ++i) {
    std::string_view l = cx.state.source.lines[i];
    out.emplace_back(l.substr(0, l.size() - 2));
  }
  return out;
}

// Joins the fields as sign, then hours:minutes:seconds.hundredths, e.g. "-0:0:2.0", with each
// field as the control shows it.
std::string Fields(const TimeFields& t) {
  return t.sign + t.hours + ":" + t.minutes + ":" + t.seconds + "." + t.hundredths;
}

std::string Fields(const Controls& c) {
  return Fields(TimeFields{c.SignBox.Text(), c.HoursEdit.Text(), c.MinutesEdit.Text(),
                           c.SecondsEdit.Text(), c.HundredthsEdit.Text()});
}

const RecordedBox kAdded = PlainBox("CUT line(s) added - click on GO now !");
const RecordedBox kUnable = ErrorBox("Sorry, unable to add CUT line(s)");

TEST(PlaceCutMarks, PlacesTheCutLinesAndTheOffset) {
  struct Case {
    const char* what;
    int part1Length, cutTime;
    Lines source;
    int cutLine1, cutLine2;
    const char* fields;
    Lines withCuts;
  } cases[] = {
      {"no overlap: one cut, negative offset",
       180000,
       0,
       {"00:29:50.00,00:29:55.00", "A", "00:29:58.00,00:30:02.00", "B", "00:30:05.00,00:30:07.00",
        "C"},
       3,
       3,
       "-0:0:2.0",
       {"00:29:50.00,00:29:55.00", "A", "[CUT]", "00:29:58.00,00:30:02.00", "B",
        "00:30:05.00,00:30:07.00", "C"}},
      {"overlap: cut begin and cut end",
       180000,
       179000,
       {"00:29:45.00,00:29:49.00", "A", "00:29:51.00,00:29:54.00", "B", "00:29:58.00,00:30:03.00",
        "C"},
       5,
       3,
       "+0:0:1.0",
       {"00:29:45.00,00:29:49.00", "A", "[CUTB]", "00:29:51.00,00:29:54.00", "B", "[CUTE]",
        "00:29:58.00,00:30:03.00", "C"}},
      {"overlap, but the first subtitle after it also ends after part 1",
       180000,
       179000,
       {"00:29:45.00,00:29:49.00", "A", "00:29:58.00,00:30:03.00", "C"},
       3,
       3,
       "+0:0:8.0",
       {"00:29:45.00,00:29:49.00", "A", "[CUT]", "00:29:58.00,00:30:03.00", "C"}},
      {"an offset of more than an hour fills the hour",
       100,
       0,
       {"01:00:05.25,01:00:06.00", "A"},
       1,
       1,
       "+1:0:4.25",
       {"[CUT]", "01:00:05.25,01:00:06.00", "A"}},
      {"MicroDVD: an empty end frame ends at the next start frame",
       500,
       0,
       {"{100}{}A", "no braces", "{150}{175}B"},
       1,
       1,
       "-0:0:1.0",
       {"[CUT]", "{100}{}A", "no braces", "{150}{175}B"}},
      {"MicroDVD: the last line, with no end frame, ends where it starts",
       300,
       0,
       {"{50}{60}A", "{100}{}B"},
       2,
       2,
       "+0:0:1.0",
       {"{50}{60}A", "[CUT]", "{100}{}B"}},
      // Milliseconds are cut to centiseconds; the mark goes before the number.
      {"SubRip: the cut line goes before the subtitle's number line",
       300,
       0,
       {"1", "00:00:01,000 --> 00:00:02,000", "A", "2", "00:00:04,259 --> 00:00:05,000", "B"},
       4,
       4,
       "+0:0:1.25",
       {"1", "00:00:01,000 --> 00:00:02,000", "A", "[CUT]", "2", "00:00:04,259 --> 00:00:05,000",
        "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedUi ui;
    EngineRun cx(ui);
    cx.job.sourceRate = "25.000";
    LoadTable(cx, c.source);
    // The MicroDVD cases read frames at the 25.000 rate set above, so {100} is 4 s against part
    // 1's 5 s and gives -1 s.
    std::optional<CutPlacement> placed = PlaceCutMarks(cx, c.part1Length, c.cutTime);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->marks.endOfPart1, c.cutLine1);
    EXPECT_EQ(placed->marks.startOfPart2, c.cutLine2);
    EXPECT_EQ(Fields(OffsetFields(placed->offset)), c.fields);
    EXPECT_TRUE(ui.boxes.empty());

    // AddCutLines takes its marks from the job, not from the placement, so they are copied over
    // first.
    cx.job.cutMarks = placed->marks;
    AddCutLines(cx);
    EXPECT_EQ(Table(cx), c.withCuts);
  }
}

TEST(PlaceCutMarks, ReadsTheLineOfPart2AgainAgainstTheEndOfPart1) {
  ScriptedUi ui;
  EngineRun cx(ui);
  LoadTable(cx, {"00:29:45.00,00:29:49.00", "A", "00:29:51.00,00:30:04.00", "B"});
  std::optional<CutPlacement> placed = PlaceCutMarks(cx, 180000, 179000);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->marks.endOfPart1, 3);
  EXPECT_EQ(placed->marks.startOfPart2, 3);
  EXPECT_EQ(cx.state.progress.linesRead, 4);  // lines 1, 2, 3 and 3 again
}

// A source rewritten shorter in place after it was loaded is read again,
// not taken as it was.
TEST(PlaceCutMarks, ReadsASourceRewrittenSinceItWasLoaded) {
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  std::string longer;
  for (int i = 0; i < 2000; ++i) longer += "00:00:01.00,00:00:02.00\r\nA line of some length\r\n";
  cx.job.sourcePath = dir.Write("source.sub", longer);
  cx.state.source.path = cx.job.sourcePath;
  LoadSource(cx);
  // The file now holds four lines where LoadSource read 4000, and PlaceCutMarks must count the
  // four.
  dir.Write("source.sub", "00:29:45.00,00:29:49.00\r\nA\r\n00:29:51.00,00:30:04.00\r\nB\r\n");
  std::optional<CutPlacement> placed = PlaceCutMarks(cx, 180000, 179000);
  EXPECT_EQ(cx.state.source.count, 4);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->marks.endOfPart1, 3);
}

TEST(PlaceCutMarks, NothingFound) {
  struct Case {
    const char* what;
    Lines source;
    bool stop;
  } cases[] = {
      {"no source", {}, false},
      {"every subtitle ends before the cut",
       {"00:00:01.00,00:00:02.00", "A", "00:00:03.00,00:00:04.00", "B"},
       false},
      {"Stop pressed", {"00:00:01.00,00:40:00.00", "A"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedUi ui;
    EngineRun cx(ui);
    // Without Stop, the single subtitle, ending at 40:00, would be found past 30:00; with it, the
    // scan gives up like the other cases.
    cx.state.userStopped = c.stop;
    LoadTable(cx, c.source);
    EXPECT_FALSE(PlaceCutMarks(cx, 180000, 0));
    EXPECT_EQ(ui.boxes, std::vector{kUnable});
    AddCutLines(cx);
    EXPECT_EQ(Table(cx), c.source);
  }
}

TEST(PlaceCutMarks, ZeroFrameRateOnMicroDvdFails) {
  ScriptedUi ui;
  EngineRun cx(ui);
  // An empty rate leaves MicroDVD frames with no time, which is raised as a Failure rather than
  // shown as a box.
  cx.job.sourceRate = "";
  LoadTable(cx, {"{100}{200}A"});
  EXPECT_THROW(PlaceCutMarks(cx, 100, 0), Failure);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(PlaceCutMarks, MalformedTimeLineIsCorrectedForTheScanOnly) {
  ScriptedUi ui;
  EngineRun cx(ui);
  LoadTable(cx, {"00:29:50,00,00:29:55.00", "A", "00:29:58.00,00:30:02.00", "B"});
  ui.answers = {Answer::Yes};
  ui.inputs = {"00:29:50.00,00:30:01.00"};
  std::optional<CutPlacement> placed = PlaceCutMarks(cx, 180000, 0);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->marks.endOfPart1, 1);
  EXPECT_EQ(Fields(OffsetFields(placed->offset)), "-0:0:10.0");
  EXPECT_EQ(Table(cx)[0], "00:29:50,00,00:29:55.00");
  EXPECT_EQ(ui.boxes.size(), 1u);  // the correction question
}

// Equal marks give one [CUT]; different ones give [CUTB] before the second mark and [CUTE] before
// the first. A mark past the last of ten lines, as 11 or 40, puts its line at the end.
TEST(AddCutLines, InsertsBeforeTheLines) {
  struct Case {
    int a, b;
    Lines expected;
  } cases[] = {
      {4, 4, {"1", "2", "3", "[CUT]", "4", "5", "6", "7", "8", "9", "10"}},
      {7, 4, {"1", "2", "3", "[CUTB]", "4", "5", "6", "[CUTE]", "7", "8", "9", "10"}},
      {11, 11, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "[CUT]"}},
      // The source became shorter since the lines were placed.
      {40, 2, {"1", "[CUTB]", "2", "3", "4", "5", "6", "7", "8", "9", "10", "[CUTE]"}},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    EngineRun cx(ui);
    LoadTable(cx, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    cx.job.cutMarks = CutMarks{c.a, c.b};
    AddCutLines(cx);
    EXPECT_EQ(Table(cx), c.expected) << c.a << " " << c.b;
  }
}

// Part 1 lasts 3 s (75 frames at 25 fps); part 2 begins at its key frame 25.
class AutoCut : public ::testing::Test {
 protected:
  AutoCut() : form(ui) {
    // Part 1 ends at 3 s and part 2 begins at 1 s of it, so "two" (1.50 to 2.00) starts part 2 and
    // "three" (ending at 3.50) is the first past part 1.
    source =
        dir.Write("film.sub", CrLf({"00:00:00.20,00:00:00.80", "one", "00:00:01.50,00:00:02.00",
                                    "two", "00:00:02.50,00:00:03.50", "three"}));
    form.controls().SourcePathEdit.SetText(source);
    // A bar left at 40 lets the tests see whether Auto reset it.
    form.controls().ProgressBar.Position = 40;
  }
  // The source with the marks the last Auto placed.
  Lines WithCuts() {
    // The table is reloaded from the file through a fresh JobRun, so earlier cut lines are not
    // counted twice.
    Job job = form.JobFromControls();
    JobRun run(job, form.state(), ui);
    LoadSourceFile(run);
    AddCutLines(run);
    Lines out;
    for (int i = 0; i < form.state().source.count; ++i) {
      std::string_view l = form.state().source.lines[i];
      out.emplace_back(l.substr(0, l.size() - 2));
    }
    return out;
  }
  TempDir dir;
  ScriptedUi ui;
  MainWindowLogic form;
  std::string source;
  const std::string part1 = Fixture("video/part1.avi");
  const std::string part2 = Fixture("video/part2.avi");
  // Every Auto run that gets a part 1 asks this first; Yes leads to the part 2 dialog and the
  // compare window.
  const RecordedBox overlapping =
      Question(BoxKind::Plain, Buttons::YesNo, "Is Part2 overlapping Part1 ?", "Part2");
};

TEST_F(AutoCut, OverlapGivesCutBeginAndCutEnd) {
  ui.files = {part1, part2};
  ui.answers = {Answer::Yes};
  form.AutoClicked();
  EXPECT_EQ(ui.boxes, (std::vector{overlapping, kAdded}));
  ASSERT_EQ(ui.dialogs.size(), 2u);
  EXPECT_EQ(ui.dialogs[0].Title, "Open PART 1");
  EXPECT_EQ(ui.dialogs[1].Title, "Open PART 2");
  EXPECT_NE(ui.dialogs[1].Filter.find("*.avi;*.mkv;*.mp4"), std::string::npos);
  EXPECT_EQ(ui.compareWindowShown, 1);
  EXPECT_EQ(ui.compareWindowClosed, 1);
  // Part 2 starts at 1 s of part 1 (key frame 25): its first subtitle is
  // 0.5 s into it.
  EXPECT_EQ(Fields(form.controls()), "+0:0:0.50");
  EXPECT_EQ(WithCuts(),
            (Lines{"00:00:00.20,00:00:00.80", "one", "[CUTB]", "00:00:01.50,00:00:02.00", "two",
                   "[CUTE]", "00:00:02.50,00:00:03.50", "three"}));
}

// A run answered No after one with overlap starts afresh: the cut goes to
// the end of part 1, not to the earlier overlap.
TEST_F(AutoCut, NoOverlapCutsAtTheEndOfPart1) {
  ui.files = {part1, part2, part1};
  ui.answers = {Answer::Yes, Answer::No};
  form.AutoClicked();
  form.AutoClicked();
  ASSERT_TRUE(form.cutMarks());
  EXPECT_EQ(form.cutMarks()->endOfPart1, 5);
  EXPECT_EQ(form.cutMarks()->startOfPart2, 5);
  EXPECT_EQ(Fields(form.controls()), "-0:0:0.50");
  EXPECT_EQ(ui.compareWindowShown, 1);
  EXPECT_EQ(form.controls().ProgressBar.Position, 0 + 5);  // reset, then one step per line read
}

// With part 2 cancelled there is no overlap to look for: the cut goes to the
// end of part 1 at once.
TEST_F(AutoCut, Part2DialogCancelled) {
  // A null entry stands for a cancelled dialog. The compare window is still closed once though it
  // was never shown.
  ui.files = {part1, std::nullopt};
  ui.answers = {Answer::Yes};
  form.AutoClicked();
  EXPECT_EQ(ui.boxes, (std::vector{overlapping, kAdded}));
  EXPECT_EQ(ui.compareWindowShown, 0);
  EXPECT_EQ(ui.compareWindowClosed, 1);
  ASSERT_TRUE(form.cutMarks());
  EXPECT_EQ(form.cutMarks()->endOfPart1, 5);
  EXPECT_EQ(form.cutMarks()->startOfPart2, 5);
}

// A part 2 that was named but not found in part 1 is said so, with the
// reason; the end of part 1 is taken only when the user accepts it, since
// part 2's subtitles then come out off by the overlap.
TEST_F(AutoCut, Part2NotFoundIsAskedAbout) {
  // A file of 3000 repeated bytes named as a video, and the temporary folder itself, as part 2.
  const std::string random = dir.Write("random.avi", std::string(3000, '\x5a'));
  const std::string folder = dir.File("");
  struct Case {
    std::string part2;
    std::string why;
    // Paths refused before opening never show the compare window; files that are opened show it
    // once.
    int compareShown;
  } cases[] = {
      {dir.File("none.avi"), "\"" + dir.File("none.avi") + "\" does not exist", 0},
      {folder, "\"" + folder + "\" is a folder, not a video file", 0},
      {random, "no video stream can be read from part 2 \"" + random + "\"", 1},
      {Fixture("video/unrelated.avi"), "the first frame of part 2 matches no key frame of part 1",
       1},
  };
  for (const Case& c : cases) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
      SCOPED_TRACE(c.part2 + (answer == Answer::Yes ? " accepted" : " refused"));
      // A fresh window for each answer, so marks placed by an accepted run do not carry over into
      // a refused one.
      ScriptedUi fresh;
      MainWindowLogic window(fresh);
      window.controls().SourcePathEdit.SetText(source);
      fresh.files = {part1, c.part2};
      fresh.answers = {Answer::Yes, answer};
      window.AutoClicked();
      const RecordedBox question =
          Question(BoxKind::Confirmation, Buttons::YesNo,
                   "Part 2 NOT FOUND in part 1: " + c.why +
                       ".\r\nCut at the end of part 1, as if part 2 did not overlap ?",
                   "Part2");
      std::vector<RecordedBox> expected = {overlapping, question};
      if (answer == Answer::Yes) expected.push_back(kAdded);
      EXPECT_EQ(fresh.boxes, expected);
      EXPECT_EQ(fresh.compareWindowShown, c.compareShown);
      EXPECT_EQ(window.cutMarks().has_value(), answer == Answer::Yes);
      if (answer == Answer::Yes) {
        // Accepting puts the cut at the end of part 1, before "three", the same as with no
        // overlap.
        EXPECT_EQ(window.cutMarks()->endOfPart1, 5);
      }
    }
  }
}

// Stop during the overlap search ends the search and the placing of cuts.
TEST_F(AutoCut, StopDuringTheSearch) {
  ui.files = {part1, part2};
  ui.answers = {Answer::Yes};
  ui.onProcessMessages = [&] {
    // Stop is pressed at the first message pump once the compare window is up, which falls inside
    // the search.
    if (ui.compareWindowShown > 0) form.StopClicked();
  };
  form.AutoClicked();
  EXPECT_EQ(ui.boxes, (std::vector{overlapping, ErrorBox("Sorry, unable to add CUT line(s)")}));
  EXPECT_FALSE(form.cutMarks());
}

// Every way part 1 cannot give its length is said, and leaves no cut lines,
// not even those of an earlier run.
TEST_F(AutoCut, StopsWithoutAPart1Video) {
  // A label of 12 and the fixture's bar at 40 show that even a cancelled Auto resets both.
  form.controls().LinesReadLabel.SetText("12");
  ui.files = {std::nullopt};
  form.AutoClicked();  // cancelled
  EXPECT_EQ(form.controls().ProgressBar.Position, 0);
  EXPECT_EQ(form.controls().LinesReadLabel.Text(), "0");
  EXPECT_TRUE(ui.boxes.empty());

  // The frame list holds one frame, but the header counts none, which gives its own message.
  testing::AviLayout empty;
  empty.length = 0;  // a header that counts no frame
  empty.frames = {{"x", true}};
  const std::string noFrames = dir.Write("no-frames.avi", testing::BuildAvi(empty));
  struct Case {
    std::string part1;
    std::string box;
  } cases[] = {
      {Fixture("video/truncated.avi"), "No video stream found !"},
      {dir.Write("empty.avi", ""), "No video stream found !"},
      {dir.File("none.avi"), "\"" + dir.File("none.avi") + "\" does not exist"},
      {dir.path(), "\"" + dir.path() + "\" is a folder, not a video file"},
      {noFrames, "The video stream of \"" + noFrames + "\" holds no frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part1);
    // Marks from an earlier run.
    ui.files = {part1};
    ui.answers = {Answer::No};
    form.AutoClicked();
    ASSERT_TRUE(form.cutMarks());
    ui.boxes.clear();
    ui.files = {c.part1};
    form.AutoClicked();
    EXPECT_EQ(ui.boxes, std::vector{ErrorBox(c.box)});
    EXPECT_FALSE(form.cutMarks());
  }
}

// Auto, then GO on a split "Adjust (SV2)" job: target 1 keeps part 1 with
// its times, target 2 begins with part 2's first subtitle at the offset.
void GoSplitsWhereAutoPlacedTheCuts(const std::string& ext) {
  TempDir dir;
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  const std::string source =
      dir.Write("film.sub", CrLf({"00:00:00.20,00:00:00.80", "one", "00:00:01.50,00:00:02.00",
                                  "two", "00:00:02.50,00:00:03.50", "three"}));
  // Split must be on, and both targets named, for GO to write part 1 and part 2 to separate files.
  c.SelectOption(c.ShiftToSubViewerOption);
  form.ShiftToSubViewerClicked();
  c.SplitCheck.Checked = true;
  form.SplitClicked();
  c.TargetPathEdit.SetText(dir.File("part1.sub"));
  c.SecondTargetPathEdit.SetText(dir.File("part2.sub"));
  c.SourcePathEdit.SetText(source);
  ui.files = {Fixture("video/part1." + ext), Fixture("video/part2." + ext)};
  ui.answers = {Answer::Yes};
  form.AutoClicked();
  ASSERT_TRUE(form.cutMarks());
  ui.boxes.clear();
  form.GoClicked();
  EXPECT_EQ(ui.boxes, std::vector{testing::InfoBox("Job finished :) ")});
  for (int run = 0; run < 2; ++run) {  // every GO inserts the same cut lines again
    std::string one = testing::ReadFile(dir.File("part1.sub"));
    std::string two = testing::ReadFile(dir.File("part2.sub"));
    EXPECT_NE(one.find("00:00:00.20,00:00:00.80\r\none"), std::string::npos) << one;
    EXPECT_NE(one.find("00:00:01.50,00:00:02.00\r\ntwo"), std::string::npos) << one;
    EXPECT_EQ(one.find("three"), std::string::npos) << one;
    EXPECT_EQ(one.find("[CUT"), std::string::npos) << one;
    EXPECT_EQ(two.find("one"), std::string::npos) << two;
    // Part 2's times lose the 1 s where it starts in part 1: "two" moves from 1.50 to 0.50 and
    // "three" from 2.50 to 1.50.
    EXPECT_NE(two.find("00:00:00.50,00:00:01.00\r\ntwo"), std::string::npos) << two;
    EXPECT_NE(two.find("00:00:01.50,00:00:02.50\r\nthree"), std::string::npos) << two;
    EXPECT_EQ(two.find("[CUT"), std::string::npos) << two;
    // Both targets are removed so the second pass reads only what the second GO wrote.
    if (run == 0) {
      std::remove(dir.File("part1.sub").c_str());
      std::remove(dir.File("part2.sub").c_str());
      form.GoClicked();
    }
  }
}

// The same check with the Matroska fixtures as part 1 and part 2.
TEST(AutoCutJob, GoSplitsWhereAutoPlacedTheCuts) { GoSplitsWhereAutoPlacedTheCuts("avi"); }
TEST(AutoCutJob, GoSplitsWhereAutoPlacedTheCutsFromMkv) { GoSplitsWhereAutoPlacedTheCuts("mkv"); }

}  // namespace
}  // namespace tivoran
