// Conversion and filtering as the user runs them: through the window and GO.
#include <gtest/gtest.h>

#include "support/files.h"
#include "support/scripted_ui.h"
#include "ui/tform2.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::InfoBox;
using testing::ScriptedUi;
using testing::TempDir;

struct Window {
  ScriptedUi ui;
  TForm2 form{ui};
  TempDir dir;

  std::string Go(Control& option, const std::string& source, const char* convto = nullptr) {
    Controls& c = form.controls();
    c.SelectOption(option);
    if (&option == &c.MDP2SV2) form.MDP2SV2Click();
    if (&option == &c.deaffilter) form.deaffilterClick();
    c.Edit2.SetText(dir.File("target.txt"));
    c.Edit1.SetText(dir.Write("source.txt", source));
    if (convto) c.convto.SetText(convto);
    form.GOClick();
    return testing::ReadFile(dir.File("target.txt"));
  }
};

TEST(OperationsThroughGo, ConversionWritesTheTargetAndSaysJobDone) {
  Window w;
  std::string out =
      w.Go(w.form.controls().MDP2SV2,
           CrLf({"1", "00:00:01,000 --> 00:00:02,500", "Hello", "World"}), "MicroDVDPlayer");
  EXPECT_EQ(out, "{25}{62}Hello|World");
  EXPECT_EQ(w.ui.boxes,
            (std::vector{InfoBox("Checking SubRip file intergrity"), InfoBox("Job done.\r\n")}));
  EXPECT_TRUE(w.form.controls().FindFRT.Enabled);
}

TEST(OperationsThroughGo, ConversionFromMicroDvdUsesTheSourceRate) {
  Window w;
  w.form.controls().framerate.SetText("23.976");
  std::string out = w.Go(w.form.controls().MDP2SV2, CrLf({"{24}{48}Hi"}), "SSA-substation alpha");
  EXPECT_NE(out.find("Dialogue: Marked=0,0:00:01.00,0:00:02.00,*Default,1,0000,0000,0000,,Hi"),
            std::string::npos)
      << out;
  EXPECT_EQ(w.ui.boxes.back(), InfoBox("Job done.\r\n"));
}

TEST(OperationsThroughGo, FilterWritesTheTargetAndSaysJobDone) {
  Window w;
  w.ui.answers = {Answer::No};
  std::string out =
      w.Go(w.form.controls().deaffilter, CrLf({"{1}{2}JOHN: (laughs) Hi", "{3}{4}[MUSIC]"}));
  EXPECT_EQ(out, "{1}{2}Hi");
  EXPECT_EQ(w.ui.boxes.back(), InfoBox("Job done."));
  EXPECT_TRUE(w.ui.answers.empty());
}

}  // namespace
}  // namespace tivoran
