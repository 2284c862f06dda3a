/*
 * Checks the MicroDVD and [br] line helpers on fixed inputs, and the guess of a source's format
 * from a file. File tests write into a TempDir and run against an EngineRun built on a ScriptedUi,
 * whose Failure is what rejected frame numbers and rates throw.
 */
#include <gtest/gtest.h>

#include "core/line_formats.h"
#include "core/lines.h"
#include "platform/failure.h"
#include "support/engine_run.h"
#include "support/files.h"
#include "support/scripted_ui.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::EngineRun;
using testing::ScriptedUi;
using testing::TempDir;

TEST(Formats, Markers) {
  struct Case {
    const char* text;
    const char* pipes;  // BrToPipe
    const char* crlf;   // BrToCrlf
  } cases[] = {
      {"a[br]b[b[br]r]", "a|b[b|r]", "a\r\nb[b\r\nr]"},
      {"a[br]   b [br]", "a|   b |", "a\r\nb \r\n"},  // only blanks after a marker go
      {"[br][br]  [[br]]", "||  [|]", "\r\n\r\n[\r\n]"},
      {"[b", "[b", "[b"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BrToPipe(c.text), c.pipes) << c.text;
    EXPECT_EQ(BrToCrlf(c.text), c.crlf) << c.text;
    // A marker is found exactly when BrToPipe changes the text, so "[b" and the empty text give
    // npos.
    EXPECT_EQ(FindBr(c.text) != std::string_view::npos, std::string_view(c.text) != c.pipes)
        << c.text;
  }
  EXPECT_EQ(PipeToBr("a|b||"), "a[br]b[br][br]");
  // The appending forms keep what out holds.
  std::string out = "x";
  AppendPipeToBr(out, "|a");
  AppendBrToPipe(out, "[br]b");
  AppendBrToCrlf(out, "[br] c");
  EXPECT_EQ(out, "x[br]a|b\r\nc");
  // Only "bc" comes out: a range past the end of "abc", or one whose second number is below the
  // first, gives nothing.
  EXPECT_EQ(MidText("abc", 2, 4), "");
  EXPECT_EQ(MidText("abc", 2, 3), "bc");
  EXPECT_EQ(MidText("abc", 3, 2), "");
}

TEST(Formats, FrameTextAt) {
  int at = 1;
  // at starts after the '{' at index 0 and ends one past the closing brace ("{100}" gives 5), or
  // one past the text's end when there is none ("{25" gives 4).
  EXPECT_EQ(FrameTextAt("{25", at), "25");
  EXPECT_EQ(at, 4);
  at = 1;
  EXPECT_EQ(FrameTextAt("{100}{200}x", at), "100");
  EXPECT_EQ(at, 5);
}

TEST(Formats, DecomposeMdvd) {
  MdvdLine m = DecomposeMdvd("{100}{200}Hello|World\r\n");
  EXPECT_EQ(m.startFrame, "100");
  EXPECT_EQ(m.endFrame, "200");
  EXPECT_EQ(m.text, "Hello|World\r\n");
  // An empty second brace pair gives an empty end frame, not the start frame.
  m = DecomposeMdvd("{100}{}Text\r\n");
  EXPECT_EQ(m.endFrame, "");
  EXPECT_EQ(m.text, "Text\r\n");
  // With one '{' the end frame is read from the start of the line, where
  // the first brace is blanked; the copy-free form gives the same parts.
  struct Case {
    const char* line;
    const char* start;
    const char* end;
    const char* text;
  } cases[] = {
      {"{100}{200}Hi|there\r\n", "100", "200", "Hi|there\r\n"},
      {"{30}Text\r\n", "30", " 30", "Text\r\n"},
      {"a}{100}x\r\n", "100", "a", " 100}x\r\n"},
      {"{7", "7", " 7", ""},
      {"no brace}x", "no brace", "no brace", "x"},
  };
  for (const auto& c : cases) {
    m = DecomposeMdvd(c.line);
    EXPECT_EQ(m.startFrame, c.start) << c.line;
    EXPECT_EQ(m.endFrame, c.end) << c.line;
    EXPECT_EQ(m.text, c.text) << c.line;
    std::string work;
    const MdvdParts parts = DecomposeMdvd(c.line, work);
    EXPECT_EQ(parts.startFrame, c.start) << c.line;
    EXPECT_EQ(parts.endFrame, c.end) << c.line;
    EXPECT_EQ(parts.text, c.text) << c.line;
  }
}

TEST(Formats, EndFrameFromFollowingLooksWithoutReading) {
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  cx.state.source.path = dir.Write("s.sub", CrLf({"{100}{}Text", "no brace", "{170}{200}Next"}));
  LoadSourceFile(cx);
  // The open end is taken from a later subtitle's start frame, 170; the last line has no follower;
  // neither look moves the read cursor.
  EXPECT_EQ(EndFrameFromFollowing(cx.state, 1), "170");
  EXPECT_EQ(EndFrameFromFollowing(cx.state, 3), std::nullopt);
  EXPECT_EQ(cx.state.readCursor, 0);
}

TEST(Formats, FrameToCentiseconds) {
  ScriptedUi ui;
  // 1250 frames at 25 a second are 50 s, 5000 cs; 3 frames at 23.976 are 12.51 cs, cut to 12.
  EXPECT_EQ(FrameToCentiseconds(ui, "1250", 25.0), 5000);
  EXPECT_EQ(FrameToCentiseconds(ui, "3", 23.976), 12);
  EXPECT_EQ(FrameToCentiseconds(ui, "", 25.0), 0);
  // A zero rate, and a frame count too large for the result, throw rather than give a time.
  EXPECT_THROW(FrameToCentiseconds(ui, "100", 0.0), Failure);
  EXPECT_THROW(FrameToCentiseconds(ui, "99999999999", 0.001), Failure);
}

TEST(Formats, SourceFileKind) {
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  auto kind = [&](std::string_view bytes) {
    cx.job.sourcePath = dir.Write("s.txt", bytes);
    LineKind k = SourceFileKind(cx);
    // The path is cleared so that each call leaves no source behind.
    cx.job.sourcePath = "";
    return k;
  };
  EXPECT_EQ(kind(CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hi"})), LineKind::SubRipTime);
  // A UTF-8 byte-order mark before the first line does not hide the SubRip time line.
  EXPECT_EQ(kind("\xEF\xBB\xBF"
                 "1\r\n00:00:01,000 --> 00:00:02,000\r\n"),
            LineKind::SubRipTime);
  EXPECT_EQ(kind(CrLf({"{1}{2}Hi"})), LineKind::MicroDvd);
  EXPECT_EQ(kind(CrLf({"[INFORMATION]", "00:00:01.00,00:00:02.00"})), LineKind::SubViewerTime);
  EXPECT_EQ(kind(""), LineKind::Text);
  std::string header;
  for (int i = 0; i < 30; ++i) header += "header\r\n";
  EXPECT_EQ(kind(header + "00:00:01.00,00:00:02.00\r\n"), LineKind::Text);
  EXPECT_EQ(kind(header.substr(8) + "00:00:01.00,00:00:02.00\r\n"), LineKind::SubViewerTime);
  cx.job.sourcePath = dir.File("missing");
  // A missing file counts as text, without a throw.
  EXPECT_EQ(SourceFileKind(cx), LineKind::Text);
}

}  // namespace
}  // namespace tivoran
