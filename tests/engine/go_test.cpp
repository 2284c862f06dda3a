// The job driver around the operations: the reset of every job, the refusal
// of a second job, and the closing steps after a failure.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/lines.h"
#include "engine/run_job.h"
#include "formats/ssa.h"
#include "formats/subviewer.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ErrorBox;
using testing::ReadFile;
using testing::ScriptedUi;
using testing::TempDir;

// GO is refused here, yet every leftover is reset, which shows the reset comes before the
// validation.
TEST(Go, EveryJobStartsFromTheSameResetState) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  RunState& job = form.state();
  Controls& c = form.controls();
  // Leftovers of an earlier job.
  job.userStopped = true;
  job.correctionSummary = "3 -> x\r\n";
  job.shiftBase = 5;
  job.shiftDone = job.cutMet = job.inOverlap = true;
  job.currentLine = "left";
  // The chained assignment sets all four counters to 9; later a sum of zero stands for all four
  // being reset.
  job.readCursor = job.out.count = job.out.cutIndex = job.out.heldCount = 9;
  c.CutFoundLabel.Enabled = true;
  c.ProgressBar.Position = 40;
  c.ProgressBar.Step = 3;
  c.LinesReadLabel.SetText("77");
  c.TargetPathEdit.SetText("t1");
  c.SecondTargetPathEdit.SetText("t2");
  c.SplitCheck.Checked = true;

  form.GoClicked();  // refused by the validation: no source name

  EXPECT_EQ(ui.boxes, std::vector{ErrorBox("Please choose source and target files !")});
  EXPECT_FALSE(job.userStopped);
  // The source path is cleared, while the target paths and the split flag are read again from the
  // controls.
  EXPECT_EQ(job.source.path, "");
  EXPECT_EQ(job.out.path, "t1");
  EXPECT_EQ(job.out.secondPath, "t2");
  EXPECT_TRUE(form.JobFromControls().Splits());
  EXPECT_FALSE(c.CutFoundLabel.Enabled);
  EXPECT_EQ(c.ProgressBar.Position, 0);
  EXPECT_EQ(c.ProgressBar.Step, 1);
  EXPECT_EQ(job.correctionSummary, "");
  EXPECT_EQ(job.shiftBase, 99999999);
  EXPECT_FALSE(job.shiftDone || job.cutMet || job.inOverlap);
  EXPECT_EQ(job.currentLine, "");
  EXPECT_EQ(job.readCursor + job.out.count + job.out.cutIndex + job.out.heldCount, 0);
  EXPECT_EQ(c.LinesReadLabel.Text(), "0");
  EXPECT_TRUE(c.FindFirstTimeButton.Enabled);
  EXPECT_FALSE(form.LastJobAccepted());
}

TEST(Go, HeaderTexts) {
  EXPECT_EQ(SubViewerHeader(),
            CrLf({"[INFORMATION]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[FILEPATH]", "[DELAY]",
                  "[CD TRACK]", "[COMMENT]", "[END INFORMATION]", "", "[SUBTITLE]",
                  "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"}));
  // 57 is "[Script Info]" with its CRLF (15 bytes) plus the comment line with its CRLF (42 bytes).
  EXPECT_EQ(SsaHeader().substr(0, 57),
            "[Script Info]\r\n; This is a Sub Station Alpha v4 script.\r\n");
  EXPECT_NE(SsaHeader().find("\r\nTimer: 100.0000\r\n\r\n[V4 Styles]\r\n"), std::string::npos);
  EXPECT_NE(SsaHeader().find(
                "\r\nStyle: Default,Arial,50,65535,65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,"
                "0\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, "
                "MarginV, Effect, Text\r\n"),
            std::string::npos);
  int lines = 0;
  // Each CRLF found counts as one line; stepping p by 2 starts the next search after it. 23 means
  // the header ends with a CRLF.
  for (std::size_t p = 0; (p = SsaHeader().find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  EXPECT_EQ(lines, 23);
  EXPECT_EQ(kSsaDialogueHead, "Dialogue: Marked=0,");
  EXPECT_EQ(kSsaStyleField, ",*Default,");
  EXPECT_EQ(kSsaMarginFields, ",0000,0000,0000,,");
}

TEST(Go, ASecondJobIsRefusedWhileOneRuns) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  TempDir dir;
  Controls& c = form.controls();
  c.SourcePathEdit.SetText(dir.Write("src.sub", CrLf({"00:00:01.00,00:00:02.00", "Hi"})));
  c.TargetPathEdit.SetText(dir.File("out.sub"));
  int pumps = 0;
  // The hook runs while the job pumps messages, so a GO issued here arrives while the job is still
  // running.
  ui.onProcessMessages = [&] {
    // Only the first pump tries the second GO.
    if (pumps++ > 0) return;
    ASSERT_TRUE(form.JobRunning());
    const std::string counted = c.LinesReadLabel.Text();
    form.GoClicked();
    EXPECT_EQ(c.LinesReadLabel.Text(), counted);  // nothing was reset
    EXPECT_TRUE(form.JobRunning());
  };
  form.GoClicked();
  EXPECT_GT(pumps, 0);
  // The refused GO shows no box of its own.
  EXPECT_EQ(ui.boxes.size(), 1u);  // the end of the one job
  EXPECT_FALSE(form.JobRunning());
}

TEST(Go, AFailureEndsTheJobAndFindFrtComesBack) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  TempDir dir;
  Controls& c = form.controls();
  c.SourcePathEdit.SetText(dir.Write("src.sub", CrLf({"00:00:01.00,00:00:02.00", "Hi"})));
  c.TargetPathEdit.SetText(dir.File("out.sub"));
  c.MinutesEdit.SetText("007");  // passes the range test, then fails the fixed-position reading
  form.GoClicked();
  EXPECT_EQ(ui.boxes, std::vector{ErrorBox("':0' is not a valid integer value")});
  EXPECT_TRUE(c.FindFirstTimeButton.Enabled);
  EXPECT_FALSE(form.JobRunning());
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.sub")));
}

// A fault of the program (here a job no front end builds: a shift into a
// format only cue writers write) ends the job with a box, not the program.
TEST(Go, AProgramFaultEndsTheJobNotTheProgram) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  TempDir dir;
  Controls& c = form.controls();
  c.SourcePathEdit.SetText(dir.Write("src.sub", CrLf({"00:00:01.00,00:00:02.00", "Hi"})));
  c.TargetPathEdit.SetText(dir.File("out.sub"));
  // The job is built from the controls, then altered and run directly with a fresh RunState,
  // bypassing the form.
  Job job = form.JobFromControls();
  job.shiftTo = SubtitleFormat::WebVtt;
  RunState state;
  // The boxes are cleared, so only what RunJob shows is counted.
  ui.boxes.clear();
  RunJob(job, state, ui);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("The job was stopped by a fault of Tivoran: "),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.sub")));
}

TEST(Go, ASourceRewrittenAfterItsChoiceIsReadAgainAtGo) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  TempDir dir;
  Controls& c = form.controls();
  c.SourcePathEdit.SetText(dir.Write("src.sub", CrLf({"00:00:01.00,00:00:02.00", "Hi"})));
  c.TargetPathEdit.SetText(dir.File("out1.sub"));
  form.GoClicked();
  // Same name and size, another text, at once: the times may not show it.
  dir.Write("src.sub", CrLf({"00:00:01.00,00:00:02.00", "Ho"}));
  c.TargetPathEdit.SetText(dir.File("out2.sub"));
  form.GoClicked();
  EXPECT_NE(ReadFile(dir.File("out1.sub")).find("Hi"), std::string::npos);
  EXPECT_NE(ReadFile(dir.File("out2.sub")).find("Ho"), std::string::npos);
}

TEST(Go, StopOnlyAsksTheJobToStop) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  // With no job running, Stop shows no box.
  form.StopClicked();
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace tivoran
