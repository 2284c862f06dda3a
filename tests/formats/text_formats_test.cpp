// What the text formats' modules share: telling the formats apart, and
// reading broken texts without a fault.
#include <gtest/gtest.h>

#include <optional>

#include "cue_checks.h"
#include "formats/format_table.h"
#include "formats/mpl2.h"
#include "formats/sbv.h"
#include "formats/tmplayer.h"
#include "formats/webvtt.h"
#include "support/ffmpeg_read.h"
#include "support/files.h"

namespace tivoran {
namespace {

using testing::ExpectRangesHoldCues;

struct Sample {
  const char* name;
  std::string_view text;
  std::optional<SubtitleFormat> format;  // the cue format that reads it, none for the others
};

const Sample kSamples[] = {
    {"SubRip", "1\r\n00:00:01,000 --> 00:00:04,000\r\nHello\r\n", std::nullopt},
    {"SubRip with dots", "1\n00:00:01.000 --> 00:00:04.000\nHello\n", std::nullopt},
    {"MicroDVD", "{1}{1}23.976\r\n{10}{20}[10][20] text|more\r\n", std::nullopt},
    {"SubViewer 2.0",
     "[INFORMATION]\r\n[TITLE]x\r\n[END INFORMATION]\r\n[SUBTITLE]\r\n"
     "00:00:01.00,00:00:04.00\r\nHello[br]there\r\n\r\n",
     std::nullopt},
    {"SubViewer 2.0, one-digit hours", "0:00:01.00,0:00:04.00\r\nHello\r\n", std::nullopt},
    {"WebVTT",
     "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:04.000 line:0\r\n<v Bo>Hello <b>you</b> &lt;3</v>\r\n",
     SubtitleFormat::WebVtt},
    {"SBV", "0:00:01.000,0:00:04.000\r\nHello\r\n\r\n0:00:05.000,0:00:06.000\r\nAgain\r\n",
     SubtitleFormat::Sbv},
    {"MPL2", "[10][40]Hello|/there\r\n[50][60]Tom & Jerry\r\n", SubtitleFormat::Mpl2},
    {"TMPlayer", "00:00:01:Hello|there\r\n00:00:04:\r\n", SubtitleFormat::TmPlayer},
};

const FormatModule kModules[] = {WebVttModule(), SbvModule(), Mpl2Module(), TmPlayerModule()};

TEST(TextFormats, EachTextIsClaimedByItsFormatAlone) {
  for (const Sample& s : kSamples) {
    for (const FormatModule& m : kModules) {
      EXPECT_EQ(m.probe(s.text) >= 0, s.format == m.format) << s.name << " by " << m.name;
    }
    // And the table, every format's probe asked, agrees.
    const FormatModule* chosen = CueFormatOf(s.text, "x.dat");
    EXPECT_EQ(chosen ? std::optional(chosen->format) : std::nullopt, s.format) << s.name;
  }
  // An SBV time line has the colons and dots of a SubViewer one gone wrong,
  // yet SubViewer does not claim it; its own lines, good or bad, it does.
  const FormatModule& subViewer = ModuleOf(SubtitleFormat::SubViewer);
  EXPECT_EQ(subViewer.probe("0:00:01.000,0:00:04.000\r\nHello\r\n"), -1);
  EXPECT_EQ(subViewer.probe("0:00:01.00,0:00:04.00\r\nHello\r\n"), 0);
  EXPECT_EQ(subViewer.probe("x\r\n00:00:01.00,00:00:04.00\r\nHello\r\n"), 1);
  // A line of another format's shape further down does not outweigh the
  // format shown first.
  EXPECT_EQ(CueFormatOf("1\r\n00:00:01,000 --> 00:00:04,000\r\n10:00:00: a time\r\n", "x.txt"),
            nullptr);
  // A text that shows no format is read as its extension says, unless two
  // formats share that extension.
  const FormatModule* vtt = CueFormatOf("01:39.000 --> 01:41.000\nHi\n", "dir.x/a.VTT");
  EXPECT_TRUE(vtt != nullptr && vtt->format == SubtitleFormat::WebVtt);
  EXPECT_EQ(CueFormatOf("<!DOCTYPE html>\n<html>\n", "page.txt"), nullptr);
}

TEST(TextFormats, BrokenTextsAreNotedNotFatal) {
  struct Case {
    const char* name;
    const FormatModule& module;
    std::string_view text;
    std::size_t cues;
    const char* note;  // the first note, empty for none
  } cases[] = {
      {"empty", kModules[0], "", 0, ""},
      {"header only", kModules[0], "WEBVTT", 0, ""},
      {"bad minutes", kModules[0],
       "WEBVTT\n\n00:61.000 --> 00:62.000\nx\n\n00:01.000 --> 00:02.000\ny", 1,
       "line 3: the times '00:61.000 --> 00:62.000' cannot be read"},
      {"no end time", kModules[0], "WEBVTT\n\nid\n00:01.000 -->\nx\n", 0,
       "line 4: the times '00:01.000 -->' cannot be read"},
      {"no cue", kModules[0], "WEBVTT\n\nRegion: id=a\nworld\n\n00:01.000 --> 00:02.000\ny\n", 1,
       ""},
      {"minutes alone", kModules[0], "WEBVTT\n\n01:39 --> 01:41.000\ny\n", 0,
       "line 3: the times '01:39 --> 01:41.000' cannot be read"},
      {"time line cut", kModules[0], "WEBVTT\n\n00:01.000 --> 00:0", 0,
       "line 3: the times '00:01.000 --> 00:0' cannot be read"},
      {"two digits", kModules[1], "0:00:01.00,0:00:02.000\nx\n\n0:00:03.000,0:00:04.000\ny\n", 1,
       "line 1: the times '0:00:01.00,0:00:02.000' cannot be read"},
      {"text first", kModules[1], "Hello\n\n0:00:03.000,0:00:04.000\n", 1,
       "line 1: 'Hello' follows no time line"},
      {"missing end", kModules[2], "[10]Hello\n[20][30]x\n", 1,
       "line 1: the times '[10]Hello' cannot be read"},
      {"Ctrl-Z at the end", kModules[2], "[10][20]a\r\n\x1A", 1, ""},
      {"letters", kModules[2], "[1a][20]x\nnot a cue\n", 0,
       "line 1: the times '[1a][20]x' cannot be read"},
      {"bad seconds", kModules[3], "00:00:75:x\n00:01:00:y\n", 1,
       "line 1: the time '00:00:75:x' cannot be read"},
      {"text alone", kModules[3], "00:00:01:x\ncontinued\n", 1,
       "line 2: 'continued' holds no time"},
      {"cut", kModules[3], "00:00:0", 0, "line 1: the time '00:00:0' cannot be read"},
      // A long line is quoted short, never cut inside a character.
      {"long line", kModules[3],
       "00:00:01:x\n123456789012345678901234567890123456789\xC3\xA9 more\n", 1,
       "line 2: '123456789012345678901234567890123456789...' holds no time"},
  };
  for (const Case& c : cases) {
    const CueRead read = c.module.read(c.text);
    EXPECT_EQ(read.cues.size(), c.cues) << c.name;
    EXPECT_EQ(read.notes.empty() ? "" : read.notes.front(), std::string(c.note)) << c.name;
  }
}

// Each format read, taken to the neutral form and written as WebVTT: ffmpeg
// reads the target with the times and text that were read.
TEST(TextFormats, FfmpegReadsEveryFormatWrittenAsWebVtt) {
  const FormatModule vtt = WebVttModule();
  testing::TempDir dir;
  for (const Sample& s : kSamples) {
    if (!s.format) continue;
    const FormatModule& m = ModuleOf(*s.format);
    std::string out;
    vtt.writeHeader(out, {});
    std::vector<testing::Subtitle> expected;
    int number = 0;
    for (Cue cue : m.read(s.text).cues) {
      cue.text = m.toNeutral(cue.text);
      vtt.writeCue(out, cue, ++number, {});
      expected.push_back({cue.startMs, cue.endMs, cue.text});
    }
    ASSERT_FALSE(expected.empty()) << s.name;
    EXPECT_EQ(testing::ReadByFfmpeg(dir.Write("t.vtt", out)), expected) << s.name;
  }
}

// Every text cut short at every byte, read by every module: no fault, and
// the cues read lie where they say.
TEST(TextFormats, TruncatedTextsReadSafely) {
  for (const Sample& s : kSamples) {
    for (std::size_t n = 0; n <= s.text.size(); ++n) {
      const std::string_view cut = s.text.substr(0, n);
      for (const FormatModule& m : kModules) {
        SCOPED_TRACE(std::string(s.name) + " cut at " + std::to_string(n) + " by " +
                     std::string(m.name));
        ExpectRangesHoldCues(m, cut, m.read(cut), false);
        if (HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace tivoran
