#include <gtest/gtest.h>

#include "core/line_formats.h"
#include "core/lines.h"
#include "platform/failure.h"
#include "support/files.h"
#include "support/scripted_ui.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ScriptedUi;
using testing::TempDir;

TEST(Formats, Markers) {
  EXPECT_EQ(PipeToBr("a|b|"), "a[br]b[br]");
  EXPECT_EQ(BrToPipe("a[br]b[b[br]r]"), "a|b[b|r]");
  EXPECT_EQ(BrToCrlf("a[br]   b"), "a\r\nb");
  EXPECT_EQ(MidText("abc", 2, 4), "");
  EXPECT_EQ(MidText("abc", 2, 3), "bc");
  EXPECT_EQ(MidText("abc", 3, 2), "");
}

TEST(Formats, ReadMFrame) {
  JobState job;
  job.BracePos = 1;
  EXPECT_EQ(ReadMFrame(job, "{25"), "25");
  EXPECT_EQ(job.BracePos, 4);
  job.BracePos = 1;
  EXPECT_EQ(ReadMFrame(job, "{100}{200}x"), "100");
  EXPECT_EQ(job.BracePos, 5);
}

TEST(Formats, DecomposeMdvd) {
  JobState job;
  MdvdLine m = DecomposeMdvd(job, "{100}{200}Hello|World\r\n");
  EXPECT_EQ(m.startFrame, "100");
  EXPECT_EQ(m.endFrame, "200");
  EXPECT_EQ(m.text, "Hello|World\r\n");
  m = DecomposeMdvd(job, "{100}{}Text\r\n");
  EXPECT_EQ(m.endFrame, "");
  EXPECT_EQ(m.text, "Text\r\n");
}

TEST(Formats, EndFrameFromFollowingLooksWithoutReading) {
  ScriptedUi ui;
  Context cx(ui);
  TempDir dir;
  cx.job.SourcePath = dir.Write("s.sub", CrLf({"{100}{}Text", "no brace", "{170}{200}Next"}));
  Loadsubfile(cx);
  EXPECT_EQ(EndFrameFromFollowing(cx.job, 1), "170");
  EXPECT_EQ(EndFrameFromFollowing(cx.job, 3), std::nullopt);
  EXPECT_EQ(cx.job.ReadCursor, 0);
}

TEST(Formats, FrameToCentiseconds) {
  ScriptedUi ui;
  EXPECT_EQ(FrameToCentiseconds(ui, "1250", 25.0), 5000);
  EXPECT_EQ(FrameToCentiseconds(ui, "3", 23.976), 12);
  EXPECT_EQ(FrameToCentiseconds(ui, "", 25.0), 0);
  EXPECT_THROW(FrameToCentiseconds(ui, "100", 0.0), Failure);
  EXPECT_THROW(FrameToCentiseconds(ui, "99999999999", 0.001), Failure);
}

TEST(Formats, Sourceis) {
  ScriptedUi ui;
  Context cx(ui);
  TempDir dir;
  auto kind = [&](std::string_view bytes) {
    cx.controls.Edit1.SetText(dir.Write("s.txt", bytes));
    char k = Sourceis(cx);
    cx.controls.Edit1.SetText("");
    return k;
  };
  EXPECT_EQ(kind(CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hi"})), 'R');
  EXPECT_EQ(kind("\xEF\xBB\xBF"
                 "1\r\n00:00:01,000 --> 00:00:02,000\r\n"),
            'R');
  EXPECT_EQ(kind(CrLf({"{1}{2}Hi"})), 'M');
  EXPECT_EQ(kind(CrLf({"[INFORMATION]", "00:00:01.00,00:00:02.00"})), 'S');
  EXPECT_EQ(kind(""), 'T');
  std::string header;
  for (int i = 0; i < 30; ++i) header += "header\r\n";
  EXPECT_EQ(kind(header + "00:00:01.00,00:00:02.00\r\n"), 'T');
  EXPECT_EQ(kind(header.substr(8) + "00:00:01.00,00:00:02.00\r\n"), 'S');
  cx.controls.Edit1.SetText(dir.File("missing"));
  EXPECT_EQ(Sourceis(cx), 'T');
}

}  // namespace
}  // namespace tivoran
