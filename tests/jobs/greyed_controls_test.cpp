// A control the chosen option does not use is greyed, and a greyed control
// never stops GO, whatever it holds.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "ui/tform2.h"

namespace tivoran {
namespace {

using testing::CrLf;

// Each case gives a control a value that would be an error, selects an option that greys it, and
// expects GO to show no error box and to write the output.
TEST(GreyedControls, NeverStopGo) {
  struct {
    const char* what;
    // setUp writes the bad value, option is the click handler run after the radio is selected, and
    // radio points to the Controls member to select.
    void (*setUp)(TForm2&);
    void (TForm2::*option)();
    Control Controls::*radio;
  } cases[] = {
      {"seconds of 75 with the delay expander", [](TForm2& f) { f.controls().Sec.SetText("75"); },
       &TForm2::delexpClick, &Controls::delexp},
      {"hours that are no number with the filter",
       [](TForm2& f) { f.controls().Hour.SetText("x"); }, &TForm2::deaffilterClick,
       &Controls::deaffilter},
      {"a ticked Split without a second target with the frame rate change",
       [](TForm2& f) {
         f.controls().Split.Checked = true;
         // SplitClick runs right after Checked is set, so the option's handler sees Split ticked.
         f.SplitClick();
       },
       &TForm2::frchngClick, &Controls::frchng},
      {"a target rate that is no number with the SubViewer adjust",
       [](TForm2& f) { f.controls().tframerate.SetText("fast"); }, &TForm2::SubVClick,
       &Controls::SubV},
      {"a target rate of 0 with the frame rate change by a coefficient",
       [](TForm2& f) {
         f.controls().tframerate.SetText("0");
         f.controls().coefedit.SetText("1.5");
         // option is nullptr in this case because setUp runs frchngClick and coefchkClick itself.
         f.frchngClick();
         f.controls().coefchk.Checked = true;
         f.coefchkClick();
       },
       nullptr, &Controls::frchng},
      {"a source rate that is no number with the filter",
       [](TForm2& f) { f.controls().framerate.SetText("?"); }, &TForm2::deaffilterClick,
       &Controls::deaffilter},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    testing::TempDir dir;
    testing::ScriptedUi ui;
    TForm2 form(ui);
    Controls& c = form.controls();
    c.Edit2.SetText(dir.File("out.sub"));
    // A "[SUBTITLE]" line, then two SubViewer subtitles.
    c.Edit1.SetText(dir.Write("in.sub", CrLf({"[SUBTITLE]", "00:00:01.00,00:00:02.00", "Hello",
                                              "00:00:03.00,00:00:04.00", "Bye"})));
    k.setUp(form);
    // c.*k.radio picks the radio control out of this form's Controls through the member pointer.
    c.SelectOption(c.*k.radio);
    if (k.option) (form.*k.option)();
    // The boxes of the set-up are cleared, so that only GO's boxes are checked.
    ui.boxes.clear();
    // Two Yes answers are queued for any questions GO asks.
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
