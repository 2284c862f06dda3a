#include "formats/tmplayer.h"

#include <gtest/gtest.h>

#include "cue_checks.h"

namespace tivoran {
namespace {

using testing::ExpectRangesHoldCues;
using testing::RewrittenWhole;

// '=' and ':' after the seconds, one-digit hours, a closing line with no
// text, a negative start, and the last cue open.
constexpr std::string_view kTmp =
    "00:00:01:First|second\r\n"
    "0:00:04=Then\r\n"
    "00:00:06:\r\n"
    "\r\n"
    "-0:00:01:Early\r\n"
    "01:02:03:Last\r\n";

TEST(TmPlayer, ReadsCuesAndTheirBytes) {
  const FormatModule m = TmPlayerModule();
  const CueRead read = m.read(kTmp);
  EXPECT_TRUE(read.notes.empty());
  ASSERT_EQ(read.cues.size(), 4u);
  EXPECT_EQ(read.cues[0].startMs, 1000);
  EXPECT_EQ(read.cues[0].endMs, 4000);  // the next cue's start
  EXPECT_EQ(read.cues[0].text, "First\nsecond");
  EXPECT_EQ(read.cues[1].endMs, 6000);  // its closing line
  EXPECT_EQ(read.cues[2].startMs, -1000);
  EXPECT_EQ(read.cues[2].endMs, 3723000);  // ends after it starts: kept
  EXPECT_EQ(read.cues[3].endMs, 3726000);  // the last one: three seconds
  // The closing line is the cue's: its time moves with the cue.
  EXPECT_EQ(kTmp.substr(read.cues[1].from, read.cues[1].to - read.cues[1].from),
            "0:00:04=Then\r\n00:00:06:\r\n");
  ExpectRangesHoldCues(m, kTmp, read, false);
}

TEST(TmPlayer, RewriteKeepsEveryOtherByte) {
  const FormatModule m = TmPlayerModule();
  const CueRead read = m.read(kTmp);
  // Seconds are cut; each time in its line's hour width.
  EXPECT_EQ(RewrittenWhole(m, kTmp, read, 2999),
            "00:00:03:First|second\r\n"
            "0:00:06=Then\r\n"
            "00:00:08:\r\n"
            "\r\n"
            "0:00:01:Early\r\n"
            "01:02:05:Last\r\n");
  std::string out;
  const std::string text = "a\nb";
  m.rewriteCue(out, kTmp.substr(read.cues[1].from, read.cues[1].to - read.cues[1].from),
               read.cues[1], 4000, 7000, &text);
  EXPECT_EQ(out, "0:00:04=a|b\r\n00:00:07:\r\n");
}

// The variant with a line of the file for each line of a cue.
TEST(TmPlayer, NumberedLines) {
  const FormatModule m = TmPlayerModule();
  constexpr std::string_view kText =
      "00:00:10,1=Top\r\n"
      "00:00:10,2=Bottom\r\n"
      "00:00:12,1=\r\n"
      "00:00:13,1=Next\r\n";
  const CueRead read = m.read(kText);
  EXPECT_TRUE(read.notes.empty());
  ASSERT_EQ(read.cues.size(), 2u);
  EXPECT_EQ(read.cues[0].startMs, 10000);
  EXPECT_EQ(read.cues[0].endMs, 12000);
  EXPECT_EQ(read.cues[0].text, "Top\nBottom");
  EXPECT_EQ(read.cues[1].text, "Next");
  ExpectRangesHoldCues(m, kText, read, false);
  EXPECT_EQ(RewrittenWhole(m, kText, read, 1000),
            "00:00:11,1=Top\r\n"
            "00:00:11,2=Bottom\r\n"
            "00:00:13,1=\r\n"
            "00:00:14,1=Next\r\n");
  std::string out;
  const std::string text = "one\ntwo\nthree";
  m.rewriteCue(out, kText.substr(0, read.cues[0].to), read.cues[0], 10000, 12000, &text);
  EXPECT_EQ(out, "00:00:10,1=one\r\n00:00:10,2=two\r\n00:00:10,3=three\r\n00:00:12,1=\r\n");
}

TEST(TmPlayer, Probe) {
  const FormatModule m = TmPlayerModule();
  EXPECT_EQ(m.probe("00:00:01:Hi\r\n"), 0);
  EXPECT_EQ(m.probe("0:00:01=Hi\r\n"), 0);
  EXPECT_EQ(m.probe("Title\r\n00:00:01:Hi\r\n"), 1);
  EXPECT_EQ(m.probe("00:00:01,000 --> 00:00:02,000\r\n"), -1);
  EXPECT_EQ(m.probe("0:00:01.000,0:00:02.000\r\n"), -1);
}

}  // namespace
}  // namespace tivoran
