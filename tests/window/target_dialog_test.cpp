/*
 * Checks the target file dialogs opened by ChooseTargetClicked and ChooseSecondTargetClicked. The
 * filter offered first follows the checked option, or the ConvertToBox text under Convert, or the
 * source's extension when filtering or splitting a script. A name typed without an extension gets
 * that format's extension. ScriptedUi records each dialog and answers it from ui.files, where
 * nullopt cancels it, so each case starts from a new form and ui.
 */
#include "window/target_dialog.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

TEST(TargetDialog, OffersTheFormatOfTheOptionAndAddsItsExtension) {
  // choose sets the form up, filter is the start the first dialog's filter must have, typed is
  // what both dialogs return, and target is the path both edits must then hold.
  struct {
    void (*choose)(MainWindowLogic&);
    const char* filter;
    const char* typed;
    const char* target;
  } cases[] = {
      {[](MainWindowLogic&) {}, "SubViewer files|*.sub|", "/d/out", "/d/out.sub"},
      {[](MainWindowLogic& f) {
         f.controls().SelectOption(f.controls().ConvertOption);
         f.ConvertClicked();
         f.controls().ConvertToBox.SetText("SubRip");
       },
       "SubRip files|*.srt|", "/d/out", "/d/out.srt"},
      {[](MainWindowLogic& f) {
         f.controls().SelectOption(f.controls().ConvertOption);
         // The typed "/d.x/out.v2" already ends in an extension and is kept, while the dot in
         // "/d.x" does not count, as the MicroDVD case adding .sub to "/d.x/out" shows.
         f.controls().ConvertToBox.SetText("SSA-substation alpha");
       },
       "SSA files|*.ssa|", "/d.x/out.v2", "/d.x/out.v2"},
      {[](MainWindowLogic& f) { f.controls().SelectOption(f.controls().ShiftToMicroDvdOption); },
       "MicroDVD files|*.sub|", "/d.x/out", "/d.x/out.sub"},
      {[](MainWindowLogic& f) {
         f.controls().SelectOption(f.controls().FilterOption);
         // The source's extension is taken from the name alone; the file does not exist.
         f.controls().SourcePathEdit.SetText("/nowhere/film.srt");
       },
       "Files like the source|*.srt|", "/d/out", "/d/out.srt"},
      // A split of a script keeps its format whatever the adjust option.
      {[](MainWindowLogic& f) {
         f.controls().SourcePathEdit.SetText("/nowhere/film.ass");
         // Under the start option, a checked Split of a .ass source still offers .ass.
         f.controls().SplitCheck.Checked = true;
       },
       "Files like the source|*.ass|", "/d/out", "/d/out.ass"},
      {[](MainWindowLogic& f) {
         f.controls().SelectOption(f.controls().FilterOption);
         // A source with no extension falls back to the generic Sub filter and .sub.
         f.controls().SourcePathEdit.SetText("/nowhere/film");
       },
       "Sub files|*.sub|All files|*.*", "/d/out", "/d/out.sub"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.filter);
    testing::ScriptedUi ui;
    MainWindowLogic form(ui);
    k.choose(form);
    ui.boxes.clear();
    ui.files = {k.typed, k.typed};
    form.ChooseTargetClicked();
    form.ChooseSecondTargetClicked();
    ASSERT_EQ(ui.dialogs.size(), 2u);
    // Only the start is compared, since the rest of the filter differs from case to case.
    EXPECT_TRUE(ui.dialogs[0].Filter.starts_with(k.filter)) << ui.dialogs[0].Filter;
    EXPECT_EQ(form.controls().TargetPathEdit.Text(), k.target);
    EXPECT_EQ(form.controls().SecondTargetPathEdit.Text(), k.target);
  }
}

// Both dialogs open in the source's folder; the target's suggests the
// source's name with the target's extension, never the source itself.
TEST(TargetDialog, OpensInTheSourcesFolderWithItsName) {
  struct {
    const char* source;
    Control Controls::*option;
    const char* ConvertToBox;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/films/My film.en.srt", &Controls::ShiftToSubViewerOption, "", "/films", "My film.en.sub"},
      {"/films/My film.en.srt", &Controls::ConvertOption, "SSA-substation alpha", "/films",
       "My film.en.ssa"},
      {"/films/My film.en.srt", &Controls::ShiftToSubRipOption, "", "/films", ""},
      {"/films/My film.en.srt", &Controls::FilterOption, "", "/films", ""},
      {"/films/film", &Controls::ShiftToMicroDvdOption, "", "/films", "film.sub"},
      {"/film.sub", &Controls::ShiftToSubRipOption, "", "/", "film.srt"},
      {"film.sub", &Controls::ShiftToSubRipOption, "", "", "film.srt"},
      {"/films/.hidden", &Controls::ShiftToSubRipOption, "", "/films", ".hidden.srt"},
      {"", &Controls::ShiftToSubRipOption, "", "", ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.source) + " " + k.ConvertToBox);
    testing::ScriptedUi ui;
    MainWindowLogic form(ui);
    Controls& c = form.controls();
    // For the .srt source, the SubRip adjust and Filter suggest no name, because the target would
    // share it. "/film.sub" opens in "/" and a bare "film.sub" in no folder. ".hidden" is taken as
    // a name without extension, giving ".hidden.srt".
    c.SourcePathEdit.SetText(k.source);
    c.SelectOption(c.*k.option);
    // Skipped when empty so the box keeps its start text.
    if (*k.ConvertToBox) c.ConvertToBox.SetText(k.ConvertToBox);
    ui.files = {std::nullopt, std::nullopt};
    form.ChooseTargetClicked();
    form.ChooseSourceClicked();
    ASSERT_EQ(ui.dialogs.size(), 2u);
    EXPECT_EQ(ui.dialogs[0].Folder, k.folder);
    EXPECT_EQ(ui.dialogs[0].DefaultName, k.name);
    EXPECT_EQ(ui.dialogs[1].Folder, k.folder);
    EXPECT_EQ(ui.dialogs[1].DefaultName, "");
  }
}

}  // namespace
}  // namespace tivoran
