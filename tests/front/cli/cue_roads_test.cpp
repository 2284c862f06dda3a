// The roads on a format read whole into cues: the roads that keep the
// format rewrite each cue's times (and the filter its text) where it
// stands, and keep every other line byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ReadFile;
using testing::TempDir;
using testing::Tivoran;

// The lines as a target holds them: the last one has no line end.
std::string Target(std::initializer_list<std::string_view> lines) {
  std::string text = CrLf(lines);
  return text.substr(0, text.size() - 2);
}

const char* const kAssHead[] = {
    "[Script Info]",
    "ScriptType: v4.00+",
    "",
    "[V4+ Styles]",
    "Format: Name, Fontname",
    "Style: Default,Arial",
    "",
    "[Events]",
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
    "Comment: 0,0:00:00.00,0:00:09.00,Default,,0,0,0,,note"};

std::string Ass(std::initializer_list<std::string_view> events) {
  std::string text;
  for (const char* line : kAssHead) text += std::string(line) + "\r\n";
  return text + CrLf(events);
}

std::string AssTarget(std::initializer_list<std::string_view> events) {
  const std::string text = Ass(events);
  return text.substr(0, text.size() - 2);
}

const std::string kAss = Ass({"Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,JOHN: Hi there",
                              "Dialogue: 0,0:00:04.00,0:00:05.00,Sign,,0,0,0,,{\\an8}[MUSIC]",
                              "Dialogue: 0,0:00:06.00,0:00:07.00,Default,,0,0,0,,{\\i1}Bye{\\i0}"});

TEST(CueRoads, AnAssScriptKeepsEveryLineButItsTimes) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string target;
  } cases[] = {
      {"frame rate",
       {"framerate", "--coef", "2"},
       AssTarget({"Dialogue: 0,0:00:02.00,0:00:05.00,Default,,0,0,0,,JOHN: Hi there",
                  "Dialogue: 0,0:00:08.00,0:00:10.00,Sign,,0,0,0,,{\\an8}[MUSIC]",
                  "Dialogue: 0,0:00:12.00,0:00:14.00,Default,,0,0,0,,{\\i1}Bye{\\i0}"})},
      // A quarter second before the next cue, 2.5 s after the last one's end
      {"delays",
       {"expand", "--delay", "3"},
       AssTarget({"Dialogue: 0,0:00:01.00,0:00:03.75,Default,,0,0,0,,JOHN: Hi there",
                  "Dialogue: 0,0:00:04.00,0:00:05.75,Sign,,0,0,0,,{\\an8}[MUSIC]",
                  "Dialogue: 0,0:00:06.00,0:00:09.25,Default,,0,0,0,,{\\i1}Bye{\\i0}"})},
      // The label goes; a cue left with its override block alone goes; one
      // in italics stays.
      {"filter",
       {"filter"},
       AssTarget({"Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Hi there",
                  "Dialogue: 0,0:00:06.00,0:00:07.00,Default,,0,0,0,,{\\i1}Bye{\\i0}"})},
      {"points",
       {"sync", "--point", "#1=0:00:11", "--point", "#3=0:00:16"},
       AssTarget({"Dialogue: 0,0:00:11.00,0:00:12.50,Default,,0,0,0,,JOHN: Hi there",
                  "Dialogue: 0,0:00:14.00,0:00:15.00,Sign,,0,0,0,,{\\an8}[MUSIC]",
                  "Dialogue: 0,0:00:16.00,0:00:17.00,Default,,0,0,0,,{\\i1}Bye{\\i0}"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> args = {c.args[0], dir.Write("in.ass", kAss), dir.File("out.ass")};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    const testing::Outcome run = Tivoran(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(dir.File("out.ass")), c.target);
  }
}

// The events' format line orders the fields: the filtered text goes where
// the text was, whatever comes before or after it.
TEST(CueRoads, TheFilterWritesItsTextInAnyOrderOfTheFields) {
  struct Case {
    const char* format;
    const char* dialogue;
    const char* filtered;
  } cases[] = {
      {"Format: Start, End, Text", "Dialogue: 0:00:01.00,0:00:02.00,JOHN: Hi, you",
       "Dialogue: 0:00:01.00,0:00:02.00,Hi, you"},
      {"Format: Layer, Style, Start, End, Name, Text",
       "Dialogue: 0,Default,0:00:01.00,0:00:02.00,Bob,JOHN: Hi, you",
       "Dialogue: 0,Default,0:00:01.00,0:00:02.00,Bob,Hi, you"},
      {"Format: Start, End, Text, Style", "Dialogue: 0:00:01.00,0:00:02.00,JOHN: Hi,Default",
       "Dialogue: 0:00:01.00,0:00:02.00,Hi,Default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    TempDir dir;
    const std::string head =
        CrLf({"[Script Info]", "ScriptType: v4.00+", "", "[Events]", c.format});
    const std::string in = dir.Write("in.ass", head + CrLf({c.dialogue}));
    const testing::Outcome run = Tivoran({"filter", in, dir.File("out.ass")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(dir.File("out.ass")), head + c.filtered);
  }
}

// Override blocks are no text: their parentheses are no annotation, and a
// block before a label stays when the label goes.
TEST(CueRoads, TheFilterKeepsOverrideBlocks) {
  struct Case {
    const char* text;
    const char* filtered;
  } cases[] = {
      {"{\\pos(60,100)}The quick fox", "{\\pos(60,100)}The quick fox"},
      {"{\\an8}JOHN: Hi {\\fad(200,0)}there", "{\\an8}Hi {\\fad(200,0)}there"},
      {"{\\an8}{\\i1}Bye (sighs {\\b1}loud{\\b0}){\\i0}", "{\\an8}{\\i1}Bye {\\i0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    const std::string dialogue = "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,";
    const std::string in = dir.Write("in.ass", Ass({dialogue + c.text}));
    const testing::Outcome run = Tivoran({"filter", in, dir.File("out.ass")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(dir.File("out.ass")), AssTarget({dialogue + c.filtered}));
  }
}

TEST(CueRoads, WebVttKeepsItsNotesIdentifiersAndSettings) {
  TempDir dir;
  const std::string in =
      dir.Write("in.vtt",
                "WEBVTT\nNOTE kept\n\nintro\n00:01.000 --> 00:02.500 align:start\n"
                "<v Anna>Hello\n\n01:00:04.000 --> 01:00:05.000\nBye\n");
  ASSERT_EQ(Tivoran({"framerate", in, dir.File("out.vtt"), "--coef", "2"}).status, 0);
  EXPECT_EQ(ReadFile(dir.File("out.vtt")),
            Target({"WEBVTT", "NOTE kept", "", "intro", "00:02.000 --> 00:05.000 align:start",
                    "<v Anna>Hello", "", "02:00:08.000 --> 02:00:10.000", "Bye"}));
  // A shift writes the adjust option's format, here SubViewer, whose text
  // holds no voice tag.
  ASSERT_EQ(Tivoran({"adjust", in, dir.File("out.sub"), "--by", "0:00:01"}).status, 0);
  const std::string sub = ReadFile(dir.File("out.sub"));
  EXPECT_NE(sub.find("\r\n00:00:02.00,00:00:03.50\r\nHello\r\n\r\n01:00:05.00,01:00:06.00\r\nBye"),
            std::string::npos)
      << sub;
}

// A TMPlayer cue that starts before 0 starts at 0 (its end is the next
// cue's start, after 0), and the end message says so.
TEST(CueRoads, ACueBeforeTheStartIsSettledAsTheLoaderSettlesOthers) {
  TempDir dir;
  const std::string in =
      dir.Write("in.txt", CrLf({"-00:00:02:Before", "00:00:01:Hi", "00:00:05:Bye"}));
  const testing::Outcome run = Tivoran({"framerate", in, dir.File("out.txt"), "--coef", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("1 subtitle started before 0 and now starts at 0."), std::string::npos)
      << run.err;
  EXPECT_EQ(ReadFile(dir.File("out.txt")),
            Target({"00:00:00:Before", "00:00:01:Hi", "00:00:05:Bye"}));
}

}  // namespace
}  // namespace tivoran
