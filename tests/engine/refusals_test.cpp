// Jobs that cannot give a usable result are refused with a box that names
// what is wrong, and every existing target keeps its bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ReadFile;
using testing::ScriptedUi;
using testing::TempDir;

const std::string kSv = CrLf({"00:00:01.00,00:00:02.00", "One", "", "00:00:03.00,00:00:04.00",
                              "[CUT]", "00:00:05.00,00:00:06.00", "Two"});
const std::string kMdvd = CrLf({"{25}{50}One", "{75}{100}Two"});

struct OptionSetup {
  Control Controls::*option;
  void (MainWindowLogic::*click)();
};
const OptionSetup kConvert{&Controls::ConvertOption, &MainWindowLogic::ConvertClicked};
const OptionSetup kFrameRate{&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked};
const OptionSetup kExpand{&Controls::ExpandDelaysOption, &MainWindowLogic::ExpandDelaysClicked};
const OptionSetup kAdjust{&Controls::ShiftToSubViewerOption,
                          &MainWindowLogic::ShiftToSubViewerClicked};

TEST(Refusals, NothingIsWrittenAndTheBoxNamesTheValue) {
  TempDir dir;
  const std::string sv = dir.Write("sv.sub", kSv);
  const std::string mdvd = dir.Write("mdvd.sub", kMdvd);
  const std::string text = dir.Write("notes.txt", CrLf({"just", "text"}));
  const std::string fifo = dir.File("fifo.sub");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto convertTo = [](const char* to, const char* rate) {
    return [=](Controls& c) {
      c.ConvertToBox.SetText(to);
      c.TargetRateBox.SetText(rate);
    };
  };
  auto coefficient = [](const char* use, const char* value) {
    return [=](Controls& c) {
      c.UseCheck.Checked = true;
      c.UseBox.SetText(use);
      c.CoefficientEdit.SetText(value);
    };
  };
  struct Case {
    const char* what;
    OptionSetup setup;
    std::string source;
    std::function<void(Controls&)> set;
    std::string box;
    std::string target = "old.sub";
    std::string target2 = {};
  } cases[] = {
      {"same format", kConvert, mdvd, convertTo("MicroDVDPlayer", "25"),
       "Source and destination have the same format !"},
      {"no subtitle in the source", kConvert, text, convertTo("SubRip", "25"),
       "No subtitle was found in " + text + ".\r\nNo target was written."},
      {"MicroDVD target rate 0", kConvert, sv, convertTo("MicroDVDPlayer", "0"),
       "Invalid Target Frame Rate !"},
      {"MicroDVD target rate empty", kConvert, sv, convertTo("MicroDVDPlayer", ""),
       "Invalid Target Frame Rate !"},
      {"MicroDVD target rate 0.001", kConvert, sv, convertTo("MicroDVDPlayer", "0.001"),
       "Invalid Target Frame Rate !"},
      {"coefficient abc", kFrameRate, sv, coefficient("coefficient", "abc"),
       "Invalid coefficient !\r\n\"abc\" is not a number greater than 0"},
      {"coefficient 0", kFrameRate, sv, coefficient("coefficient", "0"),
       "Invalid coefficient !\r\n\"0\" is not a number greater than 0"},
      {"last time 0", kFrameRate, sv, coefficient("last ref. time", "00:00:00.00"),
       "Invalid last ref. time !\r\n\"00:00:00.00\" must be later than 00:00:00.00"},
      {"last time x", kFrameRate, sv, coefficient("last ref. time", "x"),
       "Invalid last ref. time !\r\n\"x\" is not a time written hh:mm:ss.cc"},
      {"delay 0", kExpand, sv, [](Controls& c) { c.DelayEdit.SetText("0"); },
       "Invalid delay !\r\n\"0\" is not a number of seconds greater than 0"},
      {"delay abc", kExpand, sv, [](Controls& c) { c.DelayEdit.SetText("abc"); },
       "Invalid delay !\r\n\"abc\" is not a number of seconds greater than 0"},
      {"split, target 1 in a missing folder", kAdjust, sv, nullptr,
       "File name error !\r\nI/O error: cannot create \"" + dir.File("none/x.sub") +
           "\": No such file or directory",
       dir.File("none/x.sub"), "old2.sub"},
      {"split, one new target spelled two ways", kAdjust, sv, nullptr,
       "Target files must be different !", dir.File("new.sub"), dir.path() + "/./new.sub"},
      {"a pipe as target", kAdjust, sv, nullptr,
       "File name error !\r\nI/O error: cannot create \"" + fifo + "\": it is not a regular file",
       fifo},
      {"a pipe as source", kAdjust, fifo, nullptr, "\"" + fifo + "\" is not a regular file"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string t1 = k.target == "old.sub" ? dir.Write("old.sub", "OLD 1") : k.target;
    const std::string t2 = k.target2 == "old2.sub" ? dir.Write("old2.sub", "OLD 2") : k.target2;
    ScriptedUi ui;
    MainWindowLogic form(ui);
    Controls& c = form.controls();
    c.SelectOption(c.*k.setup.option);
    (form.*k.setup.click)();
    if (!t2.empty()) {
      c.SplitCheck.Checked = true;
      form.SplitClicked();
      c.SecondTargetPathEdit.SetText(t2);
    }
    c.TargetPathEdit.SetText(t1);
    c.SourcePathEdit.SetText(k.source);
    if (k.set) k.set(c);  // after the source, whose inspection fills some fields
    ui.boxes.clear();
    ui.answers = {Answer::Yes, Answer::Yes};  // replace an existing target
    form.GoClicked();
    EXPECT_NE(std::find(ui.boxes.begin(), ui.boxes.end(), testing::ErrorBox(k.box)),
              ui.boxes.end());
    EXPECT_EQ(std::count_if(ui.boxes.begin(), ui.boxes.end(),
                            [](const auto& b) { return b.kind == BoxKind::Error; }),
              1);  // reported once
    EXPECT_FALSE(form.LastJobAccepted());
    if (k.target == "old.sub") {
      EXPECT_EQ(ReadFile(t1), "OLD 1");
    }
    if (k.target2 == "old2.sub") {
      EXPECT_EQ(ReadFile(t2), "OLD 2");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.sub")));
  }
  EXPECT_EQ(ReadFile(sv), kSv);
  EXPECT_EQ(ReadFile(mdvd), kMdvd);
}

// A malformed time line that is not corrected is passed on as it is, and the
// job ends with the summary the question promised.
TEST(Refusals, ADeclinedCorrectionEndsWithTheSummary) {
  TempDir dir;
  const std::string source = dir.Write(
      "bad.sub", CrLf({"00:00:01.00,00:00:02.00", "One", "", "0:00:03.00,00:00:04.00", "Two"}));
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  c.SelectOption(c.ShiftToSubViewerOption);
  form.ShiftToSubViewerClicked();
  c.TargetPathEdit.SetText(dir.File("out.sub"));
  c.SourcePathEdit.SetText(source);
  ui.boxes.clear();
  ui.answers = {Answer::No};
  form.GoClicked();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1], testing::InfoBox("Tivoran encountered probable errors in " + source +
                                          " on line :\r\n3 -> 0:00:03.00,00:00:04.00\r\n\r\n"));
  EXPECT_NE(ReadFile(dir.File("out.sub")).find("0:00:03.00,00:00:04.00\r\nTwo"), std::string::npos);
}

}  // namespace
}  // namespace tivoran
