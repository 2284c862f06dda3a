/*
 * Tests the SBV module against one sample with mixed line ends, two blank lines between cues,
 * hours past nine and a final line with no line end. Reading gives three cues whose ranges
 * ExpectRangesHoldCues checks. RewrittenWhole then shifts every time and must leave each other
 * byte as it was.
 */
#include "formats/sbv.h"

#include <gtest/gtest.h>

#include "cue_checks.h"

namespace tivoran {
namespace {

using testing::ExpectRangesHoldCues;
using testing::RewrittenWhole;

// LF and CR LF line ends, two blank lines between cues, hours past 9, a
// last line without its line end.
constexpr std::string_view kSbv =
    "0:00:01.000,0:00:03.250\n"
    "Hello\n"
    "second line\n"
    "\n"
    "\n"
    "12:01:02.003,12:01:04.000  \r\n"
    "Later\r\n"
    "\r\n"
    "0:00:05.000,0:00:06.000\r\n"
    "last";

TEST(Sbv, ReadsCuesAndTheirBytes) {
  const FormatModule m = SbvModule();
  const CueRead read = m.read(kSbv);
  EXPECT_TRUE(read.notes.empty());
  ASSERT_EQ(read.cues.size(), 3u);
  EXPECT_EQ(read.cues[0].startMs, 1000);
  EXPECT_EQ(read.cues[0].endMs, 3250);
  EXPECT_EQ(read.cues[0].text, "Hello\nsecond line");
  // 12:01:02.003 is (12*3600+60+2) s = 43262 s, plus 3 ms, giving 43262003.
  EXPECT_EQ(read.cues[1].startMs, ((12 * 60 + 1) * 60 + 2) * 1000LL + 3);
  EXPECT_EQ(read.cues[1].endMs, ((12 * 60 + 1) * 60 + 4) * 1000LL);
  EXPECT_EQ(read.cues[2].text, "last");
  EXPECT_EQ(kSbv.substr(read.cues[0].from, read.cues[0].to - read.cues[0].from),
            "0:00:01.000,0:00:03.250\nHello\nsecond line\n");
  // The last cue's range reaches the end of the text even though it has no line end.
  EXPECT_EQ(read.cues[2].to, kSbv.size());
  ExpectRangesHoldCues(m, kSbv, read);
}

TEST(Sbv, RewriteKeepsEveryOtherByte) {
  const FormatModule m = SbvModule();
  const CueRead read = m.read(kSbv);
  // Shifting by -1500 turns 1000 into 0 and 3250 into 1750. The time lines are written with CR LF,
  // while their trailing blanks, the text lines and the blank lines stay as they were.
  EXPECT_EQ(RewrittenWhole(m, kSbv, read, -1500),
            "0:00:00.000,0:00:01.750\r\n"
            "Hello\n"
            "second line\n"
            "\n"
            "\n"
            "12:01:00.503,12:01:02.500  \r\n"
            "Later\r\n"
            "\r\n"
            "0:00:03.500,0:00:04.500\r\n"
            "last");
  std::string out;
  const std::string text = "new\nlines";
  // With a new text, each of its lines is written with a CR LF end.
  m.rewriteCue(out, kSbv.substr(0, read.cues[0].to), read.cues[0], 1000, 3250, &text);
  EXPECT_EQ(out, "0:00:01.000,0:00:03.250\r\nnew\r\nlines\r\n");
}

TEST(Sbv, Probe) {
  const FormatModule m = SbvModule();
  EXPECT_EQ(m.probe("\n0:00:01.000,0:00:03.250\nHi\n"), 0);
  // A stray text line ahead of the first time line turns the claim from 0 into 1.
  EXPECT_EQ(m.probe("Stray\n0:00:01.000,0:00:03.250\nHi\n"), 1);
  // Two digits after the dot are SubViewer's.
  EXPECT_EQ(m.probe("00:00:01.00,00:00:04.00\r\nHi\r\n"), -1);
}

}  // namespace
}  // namespace tivoran
