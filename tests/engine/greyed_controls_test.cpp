// A control the chosen option does not use is greyed, and a greyed control
// never stops GO, whatever it holds.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::CrLf;

TEST(GreyedControls, NeverStopGo) {
  struct {
    const char* what;
    void (*setUp)(MainWindowLogic&);
    void (MainWindowLogic::*option)();
    Control Controls::*radio;
  } cases[] = {
      {"seconds of 75 with the delay expander",
       [](MainWindowLogic& f) { f.controls().SecondsEdit.SetText("75"); },
       &MainWindowLogic::ExpandDelaysClicked, &Controls::ExpandDelaysOption},
      {"hours that are no number with the filter",
       [](MainWindowLogic& f) { f.controls().HoursEdit.SetText("x"); },
       &MainWindowLogic::FilterClicked, &Controls::FilterOption},
      {"a ticked Split without a second target with the frame rate change",
       [](MainWindowLogic& f) {
         f.controls().SplitCheck.Checked = true;
         f.SplitClicked();
       },
       &MainWindowLogic::FrameRateClicked, &Controls::FrameRateOption},
      {"a target rate that is no number with the SubViewer adjust",
       [](MainWindowLogic& f) { f.controls().TargetRateBox.SetText("fast"); },
       &MainWindowLogic::ShiftToSubViewerClicked, &Controls::ShiftToSubViewerOption},
      {"a target rate of 0 with the frame rate change by a coefficient",
       [](MainWindowLogic& f) {
         f.controls().TargetRateBox.SetText("0");
         f.controls().CoefficientEdit.SetText("1.5");
         f.FrameRateClicked();
         f.controls().UseCheck.Checked = true;
         f.UseClicked();
       },
       nullptr, &Controls::FrameRateOption},
      {"a source rate that is no number with the filter",
       [](MainWindowLogic& f) { f.controls().SourceRateBox.SetText("?"); },
       &MainWindowLogic::FilterClicked, &Controls::FilterOption},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    testing::TempDir dir;
    testing::ScriptedUi ui;
    MainWindowLogic form(ui);
    Controls& c = form.controls();
    c.TargetPathEdit.SetText(dir.File("out.sub"));
    c.SourcePathEdit.SetText(
        dir.Write("in.sub", CrLf({"[SUBTITLE]", "00:00:01.00,00:00:02.00", "Hello",
                                  "00:00:03.00,00:00:04.00", "Bye"})));
    k.setUp(form);
    c.SelectOption(c.*k.radio);
    if (k.option) (form.*k.option)();
    ui.boxes.clear();
    ui.answers = {Answer::Yes, Answer::Yes};
    form.GoClicked();
    for (const auto& box : ui.boxes) {
      EXPECT_NE(box.kind, BoxKind::Error) << box.text;
    }
    EXPECT_TRUE(FileExists(dir.File("out.sub")));
  }
}

}  // namespace
}  // namespace tivoran
