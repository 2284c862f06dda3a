// The window's Join option: the job it builds from part 2 and the offset,
// the offset read from part 1's video by "?", and GO through to the target.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::ScriptedUi;
using testing::TempDir;

// Window with the Join option chosen. ui is declared before form because form is built on a
// reference to it, and c after form because it is taken from form.controls(). C++ initialises
// members in declaration order, so reordering them would use an unbuilt member.
struct JoinWindow {
  ScriptedUi ui;
  MainWindowLogic form{ui};
  Controls& c = form.controls();
  TempDir dir;

  JoinWindow() {
    // Checking the option and then calling its handler is how these tests reproduce a click on an
    // option button.
    c.SelectOption(c.JoinOption);
    form.JoinClicked();
  }
};

TEST(JoinOption, BuildsTheJoinJobFromPart2AndTheOffsetReadFromPart1sVideo) {
  JoinWindow w;
  Controls& c = w.c;
  for (Control* on : {&c.JoinPart2Edit, &c.ChooseJoinPart2Button, &c.JoinOffsetEdit,
                      &c.JoinOffsetButton, &c.SourceRateBox}) {
    EXPECT_TRUE(on->Enabled);
  }
  for (Control* off : {&c.SplitCheck, &c.HoursEdit, &c.PointsEdit, &c.TargetRateBox}) {
    EXPECT_FALSE(off->Enabled);
  }
  // ui.files answers the file dialogs in order: the first for part 2, the second for part 1's
  // video.
  w.ui.files = {"/films/cd2.srt"};
  w.form.ChooseJoinPart2Clicked();
  w.ui.files = {std::string(TIVORAN_FIXTURES) + "/video/part1.mkv"};
  w.form.JoinOffsetClicked();
  EXPECT_EQ(w.ui.dialogs.back().Title, "Open PART 1");
  // No box means the video's length was read; the 0:00:03.000 offset expected below is that
  // length.
  EXPECT_TRUE(w.ui.boxes.empty());
  c.TargetPathEdit.SetText("/films/joined.srt");
  // Cut marks an earlier Auto placed for a split stay out of part 1.
  w.form.SetCutMarks(CutMarks{3, 5});

  const Job job = w.form.JobFromControls();
  EXPECT_EQ(job.operation, Operation::Join);
  EXPECT_EQ(job.joinPart2Path, "/films/cd2.srt");
  EXPECT_EQ(job.joinOffset, "0:00:03.000");
  EXPECT_EQ(job.targetPath, "/films/joined.srt");
  EXPECT_FALSE(job.joinTo);  // part 1's format
  EXPECT_FALSE(job.Splits());
  EXPECT_FALSE(job.cutMarks);
  EXPECT_FALSE(job.firstTime);

  // Another option switches the join's fields off again.
  c.SelectOption(c.ShiftToSubViewerOption);
  w.form.ShiftToSubViewerClicked();
  EXPECT_FALSE(c.JoinPart2Edit.Enabled);
  EXPECT_FALSE(c.JoinOffsetButton.Enabled);
}

TEST(JoinOption, AVideoWhoseLengthCannotBeReadIsNamedAndLeavesTheOffset) {
  JoinWindow w;
  w.c.JoinOffsetEdit.SetText("0:45:00");
  // The chosen video is a text file, so its length cannot be read; the box names its full path and
  // the offset typed before stays.
  w.ui.files = {w.dir.Write("notes.txt", "not a film")};
  w.form.JoinOffsetClicked();
  ASSERT_EQ(w.ui.boxes.size(), 1u);
  EXPECT_NE(w.ui.boxes[0].text.find("The length of part 1's video \"" + w.dir.File("notes.txt") +
                                    "\" cannot be read"),
            std::string::npos)
      << w.ui.boxes[0].text;
  EXPECT_EQ(w.c.JoinOffsetEdit.Text(), "0:45:00");
}

TEST(JoinOption, GoJoinsThePartsOrPutsTheFocusOnTheRefusedField) {
  JoinWindow w;
  Controls& c = w.c;
  c.SourcePathEdit.SetText(
      w.dir.Write("cd1.srt", testing::CrLf({"1", "00:00:01,000 --> 00:00:02,000", "One"})));
  c.JoinPart2Edit.SetText(
      w.dir.Write("cd2.srt", testing::CrLf({"1", "00:00:00,250 --> 00:00:01,000", "Two"})));
  c.TargetPathEdit.SetText(w.dir.File("film.srt"));
  // Worked case: 0:45:00,5 is 45 min 0.5 s, so part 2's 0.25 s to 1 s subtitle becomes 45:00.750
  // to 45:01.500, renumbered 2 after part 1's; a comma is accepted as the fraction mark.
  c.JoinOffsetEdit.SetText("0:45:00,5");
  // Cleared so the checks see only the boxes this GO raises.
  w.ui.boxes.clear();
  w.form.GoClicked();
  EXPECT_EQ(testing::ReadFile(w.dir.File("film.srt")),
            testing::CrLf({"1", "00:00:01,000 --> 00:00:02,000", "One", "", "2",
                           "00:45:00,750 --> 00:45:01,500"}) +
                "Two");

  c.TargetPathEdit.SetText(w.dir.File("again.srt"));
  // "0:45" lacks the seconds field, so GO refuses it, points RefusedField at the offset edit and
  // writes no target.
  c.JoinOffsetEdit.SetText("0:45");
  w.ui.boxes.clear();
  w.form.GoClicked();
  EXPECT_EQ(c.RefusedField, &c.JoinOffsetEdit);
  ASSERT_FALSE(w.ui.boxes.empty());
  EXPECT_EQ(w.ui.boxes[0].text,
            "Invalid offset of part 2 !\r\n\"0:45\" is not a time written H:M:S[.F]");
  EXPECT_FALSE(std::filesystem::exists(w.dir.File("again.srt")));
}

}  // namespace
}  // namespace tivoran
