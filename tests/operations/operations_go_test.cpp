// Conversion and filtering as the user runs them: through the window and GO.
#include <gtest/gtest.h>

#include "operations/operation_run.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::InfoBox;
using testing::ReadFile;
using testing::WindowJob;

// At the default 25 fps, 1 s and 2.5 s become frames 25 and 62.5, cut to 62, and the two text
// lines are joined by a bar. The conversion shows an integrity check box before its job done box,
// and the find-first-time button is enabled again afterwards.
TEST(OperationsThroughGo, ConversionWritesTheTargetAndSaysJobDone) {
  WindowJob w(&Controls::ConvertOption, &MainWindowLogic::ConvertClicked);
  w.Source(CrLf({"1", "00:00:01,000 --> 00:00:02,500", "Hello", "World"}));
  w.form.controls().ConvertToBox.SetText("MicroDVDPlayer");
  w.form.GoClicked();
  EXPECT_EQ(ReadFile(w.target()), "{25}{62}Hello|World");
  EXPECT_EQ(w.ui.boxes,
            (std::vector{InfoBox("Checking SubRip file integrity"), InfoBox("Job done.\r\n")}));
  EXPECT_TRUE(w.form.controls().FindFirstTimeButton.Enabled);
}

// Frame 24 at 23.976 fps is 1.001 s, shown as 0:00:01.00 in the SSA dialogue line.
TEST(OperationsThroughGo, ConversionFromMicroDvdUsesTheSourceRate) {
  WindowJob w(&Controls::ConvertOption, &MainWindowLogic::ConvertClicked);
  w.form.controls().SourceRateBox.SetText("23.976");
  w.Source(CrLf({"{24}{48}Hi"}));
  w.form.controls().ConvertToBox.SetText("SSA-substation alpha");
  w.form.GoClicked();
  std::string out = ReadFile(w.target());
  EXPECT_NE(out.find("\r\nDialogue: Marked=0,0:00:01.00,0:00:02.00,*Default,1,0000,0000,0000,,Hi"),
            std::string::npos)
      << out;
  EXPECT_EQ(w.ui.boxes, std::vector{InfoBox("Job done.\r\n")});
}

TEST(OperationsThroughGo, FilterWritesTheTargetAndSaysJobDone) {
  WindowJob w(&Controls::FilterOption, &MainWindowLogic::FilterClicked);
  w.Source(CrLf({"{1}{2}JOHN: (laughs) Hi", "{3}{4}[MUSIC]"}));
  // The filter asks a question that is answered No, and the empty list afterwards shows the answer
  // was used. Filtering drops the speaker's name, the remark in brackets and the whole [MUSIC]
  // line.
  w.ui.answers = {Answer::No};
  w.form.GoClicked();
  EXPECT_EQ(ReadFile(w.target()), "{1}{2}Hi");
  EXPECT_EQ(w.ui.boxes.back(), InfoBox("Job done."));
  EXPECT_TRUE(w.ui.answers.empty());
}

}  // namespace
}  // namespace tivoran
