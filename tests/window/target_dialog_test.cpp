#include "window/target_dialog.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

TEST(TargetDialog, OffersTheFormatOfTheOptionAndAddsItsExtension) {
  struct {
    void (*choose)(MainWindowLogic&);
    const char* filter;
    const char* typed;
    const char* target;
  } cases[] = {
      {[](MainWindowLogic&) {}, "SubViewer files|*.sub|", "/d/out", "/d/out.sub"},
      {[](MainWindowLogic& f) {
         f.controls().SelectOption(f.controls().MDP2SV2);
         f.MDP2SV2Click();
         f.controls().convto.SetText("SubRip");
       },
       "SubRip files|*.srt|", "/d/out", "/d/out.srt"},
      {[](MainWindowLogic& f) {
         f.controls().SelectOption(f.controls().MDP2SV2);
         f.controls().convto.SetText("SSA-substation alpha");
       },
       "SSA files|*.ssa|", "/d.x/out.v2", "/d.x/out.v2"},
      {[](MainWindowLogic& f) { f.controls().SelectOption(f.controls().MiniD); }, "MicroDVD files|*.sub|",
       "/d.x/out", "/d.x/out.sub"},
      {[](MainWindowLogic& f) {
         f.controls().SelectOption(f.controls().deaffilter);
         f.controls().Edit1.SetText("/nowhere/film.srt");
       },
       "Files like the source|*.srt|", "/d/out", "/d/out.srt"},
      {[](MainWindowLogic& f) {
         f.controls().SelectOption(f.controls().deaffilter);
         f.controls().Edit1.SetText("/nowhere/film");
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
    form.Button2Click();
    form.Button3Click();
    ASSERT_EQ(ui.dialogs.size(), 2u);
    EXPECT_TRUE(ui.dialogs[0].Filter.starts_with(k.filter)) << ui.dialogs[0].Filter;
    EXPECT_EQ(form.controls().Edit2.Text(), k.target);
    EXPECT_EQ(form.controls().Edit3.Text(), k.target);
  }
}

// Both dialogs open in the source's folder; the target's suggests the
// source's name with the target's extension, never the source itself.
TEST(TargetDialog, OpensInTheSourcesFolderWithItsName) {
  struct {
    const char* source;
    Control Controls::*option;
    const char* convto;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/films/My film.en.srt", &Controls::SubV, "", "/films", "My film.en.sub"},
      {"/films/My film.en.srt", &Controls::MDP2SV2, "SSA-substation alpha", "/films",
       "My film.en.ssa"},
      {"/films/My film.en.srt", &Controls::SubR, "", "/films", ""},
      {"/films/My film.en.srt", &Controls::deaffilter, "", "/films", ""},
      {"/films/film", &Controls::MiniD, "", "/films", "film.sub"},
      {"/film.sub", &Controls::SubR, "", "/", "film.srt"},
      {"film.sub", &Controls::SubR, "", "", "film.srt"},
      {"/films/.hidden", &Controls::SubR, "", "/films", ".hidden.srt"},
      {"", &Controls::SubR, "", "", ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.source) + " " + k.convto);
    testing::ScriptedUi ui;
    MainWindowLogic form(ui);
    Controls& c = form.controls();
    c.Edit1.SetText(k.source);
    c.SelectOption(c.*k.option);
    if (*k.convto) c.convto.SetText(k.convto);
    ui.files = {std::nullopt, std::nullopt};
    form.Button2Click();
    form.Button1Click();
    ASSERT_EQ(ui.dialogs.size(), 2u);
    EXPECT_EQ(ui.dialogs[0].Folder, k.folder);
    EXPECT_EQ(ui.dialogs[0].DefaultName, k.name);
    EXPECT_EQ(ui.dialogs[1].Folder, k.folder);
    EXPECT_EQ(ui.dialogs[1].DefaultName, "");
  }
}

}  // namespace
}  // namespace tivoran
