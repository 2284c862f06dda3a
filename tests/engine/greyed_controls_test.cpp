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
      {"seconds of 75 with the delay expander", [](MainWindowLogic& f) { f.controls().Sec.SetText("75"); },
       &MainWindowLogic::delexpClick, &Controls::delexp},
      {"hours that are no number with the filter",
       [](MainWindowLogic& f) { f.controls().Hour.SetText("x"); }, &MainWindowLogic::deaffilterClick,
       &Controls::deaffilter},
      {"a ticked Split without a second target with the frame rate change",
       [](MainWindowLogic& f) {
         f.controls().Split.Checked = true;
         f.SplitClick();
       },
       &MainWindowLogic::frchngClick, &Controls::frchng},
      {"a target rate that is no number with the SubViewer adjust",
       [](MainWindowLogic& f) { f.controls().tframerate.SetText("fast"); }, &MainWindowLogic::SubVClick,
       &Controls::SubV},
      {"a target rate of 0 with the frame rate change by a coefficient",
       [](MainWindowLogic& f) {
         f.controls().tframerate.SetText("0");
         f.controls().coefedit.SetText("1.5");
         f.frchngClick();
         f.controls().coefchk.Checked = true;
         f.coefchkClick();
       },
       nullptr, &Controls::frchng},
      {"a source rate that is no number with the filter",
       [](MainWindowLogic& f) { f.controls().framerate.SetText("?"); }, &MainWindowLogic::deaffilterClick,
       &Controls::deaffilter},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    testing::TempDir dir;
    testing::ScriptedUi ui;
    MainWindowLogic form(ui);
    Controls& c = form.controls();
    c.Edit2.SetText(dir.File("out.sub"));
    c.Edit1.SetText(dir.Write("in.sub", CrLf({"[SUBTITLE]", "00:00:01.00,00:00:02.00", "Hello",
                                              "00:00:03.00,00:00:04.00", "Bye"})));
    k.setUp(form);
    c.SelectOption(c.*k.radio);
    if (k.option) (form.*k.option)();
    ui.boxes.clear();
    ui.answers = {Answer::Yes, Answer::Yes};
    form.GOClick();
    for (const auto& box : ui.boxes) {
      EXPECT_NE(box.kind, BoxKind::Error) << box.text;
    }
    EXPECT_TRUE(FileExists(dir.File("out.sub")));
  }
}

}  // namespace
}  // namespace tivoran
