// Loading the source, reading it back and the reading rule for text.
#include "core/lines.h"

#include <gtest/gtest.h>

#include "core/text_reader.h"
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

std::vector<std::string> Load(std::string_view bytes, EngineRun& cx, const TempDir& dir) {
  cx.state.source.path = dir.Write("source.sub", bytes);
  LoadSourceFile(cx);
  std::vector<std::string> lines;
  for (int i = 0; i < cx.state.source.count; ++i) lines.emplace_back(cx.state.source.lines[i]);
  return lines;
}

TEST(Loader, LineRules) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF, blank lines dropped", "a\r\n\r\nb\r\n", {"a\r\n", "b\r\n"}},
      {"CR only", "a\rb\r", {"a\r\n", "b\r\n"}},
      {"LF only", "a\nb\n", {"a\r\n", "b\r\n"}},
      {"mixed line ends", "a\r\nb\nc\rd\n\re", {"a\r\n", "b\r\n", "c\r\n", "d\r\n", "e\r\n"}},
      {"LF first, CR before CR LF", "\na\r\r\nb\n\n", {"a\r\n", "b\r\n"}},
      {"control bytes removed", "a\tb\x01\r\n\x02\x03\r\nc", {"ab\r\n", "c\r\n"}},
      {"high bytes kept", "\xE9t\xE9\r\n", {"\xE9t\xE9\r\n"}},
      {"Ctrl-Z ends the text",
       "a\r\nb\x1A"
       "c\r\nd\r\n",
       {"a\r\n", "b\r\n"}},
      {"last line without end", "a\r\nb", {"a\r\n", "b\r\n"}},
      {"empty file", "", {}},
      {"time lines in a row merge",
       CrLf({"00:00:01.00,00:00:02.00", "", "00:00:03.00,00:00:04.00", "x"}),
       {"00:00:03.00,00:00:04.00\r\n", "x\r\n"}},
      {"a malformed time line does not merge",
       CrLf({"0:00:01.00,0:00:02.00", "00:00:03.00,00:00:04.00"}),
       {"0:00:01.00,0:00:02.00\r\n", "00:00:03.00,00:00:04.00\r\n"}},
      {"lines as they lie and cleaned lines side by side",
       "00:00:01.00,00:00:02.00\n00:00:03.00,00:00:04.00\r\nx\x01y\r\nz\r\nw\n",
       {"00:00:03.00,00:00:04.00\r\n", "xy\r\n", "z\r\n", "w\r\n"}},
      {"byte-order mark set aside",
       "\xEF\xBB\xBF"
       "1\r\n",
       {"1\r\n"}},
  };
  for (const auto& c : cases) {
    ScriptedUi ui;
    EngineRun cx(ui);
    TempDir dir;
    EXPECT_EQ(Load(c.bytes, cx, dir), c.lines) << c.name;
    EXPECT_EQ(cx.state.source.bom, c.bytes.rfind("\xEF\xBB\xBF", 0) == 0) << c.name;
  }
}

// The kind kept for every line of a SubRip source, and the count of arrow
// lines that are no time line, are what the general tests give, whichever
// way the load told the line.
TEST(Loader, KeptKindsOfASubRipSourceAreTheLinesKinds) {
  const std::string bytes = CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Text", "12 apples",
                                  "2", "00:00:03.000 --> 00:00:04,5 X1:1", "3 --> 4", "",
                                  "03", "00:00:05,000 --> 00:00:06,000 X1:40", "{1}{2}x", "4 ",
                                  " 5", "00:00:07,000 -> 00:00:08,000", "00:00:09,000 --> 00:0",
                                  "6", "1:00:10,000 --> 00:00:11,000", "00:00:12,000 --> x",
                                  "A longer line of text, no marks", "Longer, a colon last:",
                                  "Longer, an arrow last ->", "0123456789abcdef{1}{2}x",
                                  "10 apples -> 5 pears, a long line", "Long, a dot. And {0}"});
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  const std::vector<std::string> lines = Load(bytes, cx, dir);
  ASSERT_EQ(lines.size(), 23u);
  int arrowLines = 0;
  for (int i = 0; i < cx.state.source.count; ++i) {
    const std::string_view line = cx.state.source.lines[i];
    // Kept from the first time line on, which tells the format.
    EXPECT_EQ(cx.state.source.lines.KeptKind(i) != '\0', i > 0) << line;
    EXPECT_EQ(SourceKind(cx.state, i), KindOfLine(line)) << line;
    if (LooksLikeTimeLine(line) && KindOfLine(line) != LineKind::SubRipTime) ++arrowLines;
  }
  EXPECT_EQ(cx.state.source.arrowLines, arrowLines);
  EXPECT_EQ(arrowLines, 4);
}

// Times before 0 come out alike in every format: a subtitle that ends after
// 0 starts at 0, any other is left out with its number line and text. Line
// numbers are the file's, blank lines counted.
TEST(Loader, TimesBeforeZeroAndEndsBeforeStarts) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string lines;
    int started;
    int ended;
    std::vector<int> endsBeforeStart;
  } cases[] = {
      {"SubRip",
       CrLf({"1", "-00:00:06,843 --> -00:00:02,850", "Gone", "42", "", "2",
             "-00:00:01,471 --> 00:00:00,946 X1:40", "Kept", "", "3",
             "00:00:05,000 --> 00:00:04,000", "Back"}),
       CrLf({"2", "00:00:00,000 --> 00:00:00,946 X1:40", "Kept", "3",
             "00:00:05,000 --> 00:00:04,000", "Back"}),
       1,
       1,
       {11}},
      {"SubRip: a number line among the text left out goes with it",
       CrLf({"-00:00:02,000 --> -00:00:01,000", "Gone", "7", "Still gone", "",
             "00:00:01,000 --> 00:00:02,000", "Kept"}),
       CrLf({"00:00:01,000 --> 00:00:02,000", "Kept"}),
       0,
       1,
       {}},
      {"SubViewer",
       CrLf({"[SUBTITLE]", "-00:00:06.84,-00:00:02.85", "Gone", "", "-00:00:01.47,00:00:00.95",
             "Kept", "", "00:00:03.00,00:00:02.00", "Back"}),
       CrLf({"[SUBTITLE]", "00:00:00.00,00:00:00.95", "Kept", "00:00:03.00,00:00:02.00", "Back"}),
       1,
       1,
       {8}},
      {"MicroDVD",
       CrLf({"{-164}{-68}Gone", "{-35}{23}Kept", "{-5}{}Open", "{100}{50}Back", "{0}{0}Zero"}),
       CrLf({"{0}{23}Kept", "{0}{}Open", "{100}{50}Back", "{0}{0}Zero"}),
       2,
       1,
       {4}},
      {"a subtitle that ends at 0 is never shown",
       CrLf({"{-5}{0}Gone", "{1}{2}Kept"}),
       CrLf({"{1}{2}Kept"}),
       0,
       1,
       {}},
  };
  for (const auto& c : cases) {
    ScriptedUi ui;
    EngineRun cx(ui);
    TempDir dir;
    std::vector<std::string> expected;
    for (std::size_t at = 0, end; (end = c.lines.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
      expected.push_back(c.lines.substr(at, end + 2 - at));
    }
    EXPECT_EQ(Load(c.bytes, cx, dir), expected) << c.name;
    EXPECT_EQ(cx.state.source.notes.startedBeforeZero, c.started) << c.name;
    EXPECT_EQ(cx.state.source.notes.endedBeforeZero, c.ended) << c.name;
    EXPECT_EQ(cx.state.source.notes.endsBeforeStart, c.endsBeforeStart) << c.name;
  }
}

TEST(Loader, LinesBeforeTheFirstMicroDvdSubtitleAreAHeader) {
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  EXPECT_EQ(
      Load(CrLf({"Content-Type: text/plain", "", "{1}{1}23.976", "{100}{200}Hello"}), cx, dir),
      std::vector<std::string>{"{100}{200}Hello\r\n"});
  EXPECT_EQ(cx.state.source.rateLine, "23.976");
  EXPECT_EQ(cx.state.source.notes.headerLines, 1);
  // Other formats keep what stands before their first time line.
  EXPECT_EQ(Load(CrLf({"[SUBTITLE]", "00:00:01.00,00:00:02.00", "Hi"}), cx, dir).size(), 3u);
  EXPECT_EQ(Load(CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hi"}), cx, dir).size(), 3u);
  EXPECT_EQ(cx.state.source.notes.headerLines, 0);
}

// Frame numbers that no road would read as a subtitle's refuse the source.
TEST(Loader, FrameNumbersTooLongToBeReadRefuseTheSource) {
  struct {
    std::string bytes;
    const char* frame;
  } cases[] = {
      {CrLf({"{100}{200}Hello", "", "{9999999999}{99999999999}Big"}), "99999999999"},
      {CrLf({"x", "{100}{200}Hello", "{1}{-9999999999}Big"}), "-9999999999"},
      // Within 32 bits, yet a prefix too long to be a MicroDVD line's.
      {CrLf({"{100}{200}Hello", "", "{999999999}{999999999}Big"}), "999999999"},
      // No time even at 50 frames a second.
      {CrLf({"{100}{200}Hello", "", "{100}{1073741824}Big"}), "1073741824"},
  };
  for (const auto& c : cases) {
    ScriptedUi ui;
    EngineRun cx(ui);
    TempDir dir;
    EXPECT_TRUE(Load(c.bytes, cx, dir).empty()) << c.bytes;
    EXPECT_EQ(cx.state.source.refusal, "Line 3 of " + cx.state.source.path + ": the frame number " +
                                           c.frame + " is too large to be read.");
    // The next source loaded is read as usual.
    EXPECT_EQ(Load(CrLf({"{1}{2}a"}), cx, dir).size(), 1u);
    EXPECT_EQ(cx.state.source.refusal, "");
  }
}

TEST(Loader, NotesTheSubRipTimeLinesThatCannotBeRead) {
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  // Text with an arrow is no time line.
  Load(CrLf({"1", "00:00:01,000 --> 00:00:02,000", "5 -> 6 is a score", "10:30 -> lunch", "", "2",
             "99999:99:99,999 --> 00:00:03,000", "Bad"}),
       cx, dir);
  EXPECT_EQ(cx.state.source.notes.unreadable, std::vector<int>{7});
  // In a SubViewer file such a line is text.
  Load(CrLf({"00:00:01.00,00:00:02.00", "1:2:3 --> 4"}), cx, dir);
  EXPECT_TRUE(cx.state.source.notes.unreadable.empty());
}

TEST(Loader, SetsTheProgressBarAndKeepsStateWhenTheFileIsMissing) {
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  std::string text;
  for (int i = 0; i < 250; ++i) text += "line " + std::to_string(i) + "\r\n";
  cx.state.progress.position = 7;
  Load(text, cx, dir);
  EXPECT_EQ(cx.state.source.count, 250);
  EXPECT_EQ(cx.state.progress.end, 250);
  EXPECT_EQ(cx.state.progress.position, 0);

  cx.state.source.path = dir.File("missing.sub");
  EXPECT_THROW(LoadSourceFile(cx), Failure);
  EXPECT_EQ(cx.state.source.count, 250);
  cx.state.source.path = dir.path();  // a folder is no source
  EXPECT_THROW(LoadSourceFile(cx), Failure);
}

TEST(Loader, LoadsMoreLinesThanTheOldFixedTables) {
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  std::string text;
  for (int i = 0; i < 400000; ++i) text += "x\r\n";
  Load(text, cx, dir);
  EXPECT_EQ(cx.state.source.count, 400000);
  EXPECT_EQ(cx.state.source.lines[399999], "x\r\n");
}

// A file with LF line ends is read like one with CR LF: its lines are
// entries into the text, none copied. Past 2 MiB the text's block grows
// without a copy, and lines keep their places when it moves.
TEST(Loader, LinesEndingWithLfAreNotCopied) {
  for (const std::size_t lines : {3, 1500001}) {
    ScriptedUi ui;
    EngineRun cx(ui);
    TempDir dir;
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) text += i % 2 ? "x\n" : "yz\n";
    Load(text, cx, dir);
    ASSERT_EQ(cx.state.source.count, static_cast<int>(lines));
    EXPECT_EQ(cx.state.source.lines.Bytes(), 0u) << lines;
    EXPECT_EQ(cx.state.source.lines[0], "yz\r\n");
    EXPECT_EQ(cx.state.source.lines[static_cast<int>(lines) - 2], "x\r\n");
    EXPECT_EQ(cx.state.source.lines[static_cast<int>(lines) - 1], "yz\r\n");
  }
  // CR LF and LF mixed, at every place in a block of sixteen bytes.
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 100; ++i) {
    const std::string line(static_cast<std::size_t>(i % 7 + 1), static_cast<char>('a' + i % 26));
    text += line + (i % 3 ? "\n" : "\r\n");
    expected.push_back(line + "\r\n");
  }
  EXPECT_EQ(Load(text, cx, dir), expected);
  EXPECT_EQ(cx.state.source.lines.Bytes(), 0u);
}

TEST(Readline, StepsTheCountersAndGivesEmptyPastTheEnd) {
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  Load(CrLf({"a", "b"}), cx, dir);
  cx.state.progress.linesRead = 9;
  EXPECT_EQ(ReadSourceLine(cx), "a\r\n");
  EXPECT_EQ(ReadSourceLine(cx, false), "b\r\n");
  EXPECT_EQ(cx.state.progress.position, 1);  // only stepping reads move the bar
  EXPECT_EQ(ReadSourceLine(cx), "");
  EXPECT_EQ(ReadSourceLine(cx), "");
  EXPECT_EQ(cx.state.readCursor, 4);
  EXPECT_EQ(cx.state.progress.position, 2);  // the bar stops at its maximum
  EXPECT_EQ(std::to_string(cx.state.progress.linesRead), "13");
  EXPECT_EQ(ui.processMessagesCalls, 4);
}

TEST(Readline, TheLineSurvivesAReloadDuringTheEventPump) {
  ScriptedUi ui;
  EngineRun cx(ui);
  TempDir dir;
  Load(CrLf({"first line of some length", "b"}), cx, dir);
  ui.onProcessMessages = [&] { Load("other", cx, dir); };
  EXPECT_EQ(ReadSourceLine(cx), "first line of some length\r\n");
}

TEST(Store, SaveLineCountsFromOneAndSaveTempLineFromZero) {
  RunState job;
  SaveLine(job, "a");
  SaveLine(job, "b");
  SaveTempLine(job, "t");
  EXPECT_EQ(job.out.count, 2);
  EXPECT_EQ(job.out.lines[1], "a");
  EXPECT_EQ(job.out.lines[2], "b");
  EXPECT_EQ(job.out.heldCount, 1);
  EXPECT_EQ(job.out.held[0], "t");
}

}  // namespace
}  // namespace tivoran
