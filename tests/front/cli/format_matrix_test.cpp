// Every format read, converted to every format written, is read back by
// ffmpeg with the same starts, ends and texts: the readers and writers of
// the format table meet in both directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ffmpeg_read.h"
#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ReadByFfmpeg;
using testing::Subtitle;
using testing::TempDir;
using testing::Tivoran;

// Three subtitles every format holds exactly (tenths of a second, for
// MPL2; MicroDVD is read and written at 10 frames a second).
const std::vector<Subtitle> kCues = {{1000, 2500, "Hello\nWorld"},
                                     {62300, 64900, "Three\nlines"},
                                     {3701200, 3702900, "Past an hour"}};

struct Source {
  const char* name;
  std::string bytes;
};

const Source kSources[] = {
    {"in.srt", CrLf({"1", "00:00:01,000 --> 00:00:02,500", "Hello", "World", "", "2",
                     "00:01:02,300 --> 00:01:04,900", "Three", "lines", "", "3",
                     "01:01:41,200 --> 01:01:42,900", "Past an hour"})},
    {"in.sub", CrLf({"[INFORMATION]", "[END INFORMATION]", "[SUBTITLE]",
                     "[COLF]&HFFFFFF,[STYLE]bd,[SIZE]18,[FONT]Arial", "00:00:01.00,00:00:02.50",
                     "Hello[br]World", "", "00:01:02.30,00:01:04.90", "Three[br]lines", "",
                     "01:01:41.20,01:01:42.90", "Past an hour"})},
    {"in.mdvd.sub",
     CrLf({"{10}{25}Hello|World", "{623}{649}Three|lines", "{37012}{37029}Past an hour"})},
    {"in.ssa",
     CrLf({"[Script Info]", "ScriptType: v4.00", "", "[Events]",
           "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
           "Text",
           "Dialogue: Marked=0,0:00:01.00,0:00:02.50,Default,,0000,0000,0000,,Hello\\NWorld",
           "Dialogue: Marked=0,0:01:02.30,0:01:04.90,Default,,0000,0000,0000,,Three\\Nlines",
           "Dialogue: Marked=0,1:01:41.20,1:01:42.90,Default,,0000,0000,0000,,Past an hour"})},
    {"in.ass",
     CrLf({"[Script Info]", "ScriptType: v4.00+", "", "[Events]",
           "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
           "Comment: 0,0:00:00.00,0:00:09.00,Default,,0,0,0,,not shown",
           "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,{\\an8}Hello\\NWorld",
           "Dialogue: 0,0:01:02.30,0:01:04.90,Default,,0,0,0,,Three\\Nlines",
           "Dialogue: 0,1:01:41.20,1:01:42.90,Default,,0,0,0,,Past an hour"})},
    {"in.vtt",
     CrLf({"WEBVTT", "", "NOTE made by hand", "", "1", "00:01.000 --> 00:02.500 align:start",
           "Hello", "World", "", "01:02.300 --> 01:04.900", "<v Anna>Three", "lines", "",
           "01:01:41.200 --> 01:01:42.900", "Past an hour"})},
    {"in.sbv", CrLf({"0:00:01.000,0:00:02.500", "Hello", "World", "", "0:01:02.300,0:01:04.900",
                     "Three", "lines", "", "1:01:41.200,1:01:42.900", "Past an hour"})},
    {"in.mpl2.txt",
     CrLf({"[10][25]Hello|World", "[623][649]Three|lines", "[37012][37029]Past an hour"})},
};

struct Target {
  const char* word;
  const char* name;
  bool breaksAsBlanks;  // an SSA target of the line roads writes a line break as a blank
};

const Target kTargets[] = {{"subrip", "out.srt", false},    {"subviewer", "out.sub", false},
                           {"microdvd", "out.mdvd", false}, {"ssa", "out.ssa", true},
                           {"ass", "out.ass", false},       {"webvtt", "out.vtt", false}};

bool LineRoadSource(const std::string& name) {
  return name == "in.srt" || name == "in.sub" || name == "in.mdvd.sub";
}

TEST(FormatMatrix, EveryFormatReadConvertsToEveryFormatWritten) {
  TempDir dir;
  for (const Source& source : kSources) {
    const std::string in = dir.Write(source.name, source.bytes);
    for (const Target& target : kTargets) {
      SCOPED_TRACE(std::string(source.name) + " -> " + target.word);
      const std::string out = dir.File(std::string(source.name) + "." + target.name);
      const testing::Outcome run = Tivoran(
          {"convert", in, out, "--to", target.word, "--fps", "10", "--target-fps", "10", "-y"});
      if (run.status != 0) {
        // Only a conversion into the source's own format is refused.
        EXPECT_NE(run.err.find("Source and destination have the same format !"), std::string::npos)
            << run.err;
        continue;
      }
      std::vector<Subtitle> expected = kCues;
      if (target.breaksAsBlanks && LineRoadSource(source.name)) {
        for (Subtitle& s : expected) std::replace(s.text.begin(), s.text.end(), '\n', ' ');
      }
      // The ASS source's position override is kept by an SSA or ASS target
      // (ffmpeg shows it as SubRip's own "{\an8}").
      if (std::string(source.name) == "in.ass" && target.breaksAsBlanks) {
        expected[0].text = "{\\an8}" + expected[0].text;
      }
      const bool frames = std::string(target.word) == "microdvd";
      EXPECT_EQ(ReadByFfmpeg(out, frames ? "10" : ""), expected);
    }
  }
}

}  // namespace
}  // namespace tivoran
