#include "formats/mpl2.h"

#include <gtest/gtest.h>

#include "cue_checks.h"

namespace tivoran {
namespace {

using testing::ExpectRangesHoldCues;
using testing::RewrittenWhole;

constexpr std::string_view kMpl2 =
    "[10][45]First|/second in italics\r\n"
    "\r\n"
    "[50][]Open end\r\n"
    "[123456][123470]/Whole|/cue\r\n"
    "[7][12]";

TEST(Mpl2, ReadsCuesAndTheirBytes) {
  const FormatModule m = Mpl2Module();
  const CueRead read = m.read(kMpl2);
  EXPECT_TRUE(read.notes.empty());
  ASSERT_EQ(read.cues.size(), 4u);
  EXPECT_EQ(read.cues[0].startMs, 1000);
  EXPECT_EQ(read.cues[0].endMs, 4500);
  EXPECT_EQ(read.cues[0].text, "First\n/second in italics");
  // An empty end is the next cue's start.
  EXPECT_EQ(read.cues[1].startMs, 5000);
  EXPECT_EQ(read.cues[1].endMs, 12345600);
  EXPECT_EQ(read.cues[2].endMs, 12347000);
  EXPECT_EQ(read.cues[3].startMs, 700);  // kept as it stands
  EXPECT_EQ(read.cues[3].text, "");
  EXPECT_EQ(kMpl2.substr(read.cues[1].from, read.cues[1].to - read.cues[1].from),
            "[50][]Open end\r\n");
  // Read alone, an open end has no next cue: the end is not compared.
  ExpectRangesHoldCues(m, kMpl2, read, false);
}

TEST(Mpl2, ItalicsToNeutral) {
  const FormatModule m = Mpl2Module();
  EXPECT_EQ(m.toNeutral("First\n/second"), "First\n<i>second</i>");
  EXPECT_EQ(m.toNeutral("/a\n/b"), "<i>a</i>\n<i>b</i>");
  EXPECT_EQ(m.toNeutral("a/b"), "a/b");
}

TEST(Mpl2, RewriteKeepsEveryOtherByte) {
  const FormatModule m = Mpl2Module();
  const CueRead read = m.read(kMpl2);
  // Tenths are cut, not rounded; an open end stays open.
  EXPECT_EQ(RewrittenWhole(m, kMpl2, read, 99),
            "[10][45]First|/second in italics\r\n"
            "\r\n"
            "[50][]Open end\r\n"
            "[123456][123470]/Whole|/cue\r\n"
            "[7][12]\r\n");
  std::string out;
  const std::string text = "/new\nline";
  m.rewriteCue(out, "[10][45]old\n", Cue{}, 2050, 3999, &text);
  EXPECT_EQ(out, "[20][39]/new|line\r\n");
}

TEST(Mpl2, Probe) {
  const FormatModule m = Mpl2Module();
  EXPECT_EQ(m.probe("[10][45]Hi\r\n"), 0);
  EXPECT_EQ(m.probe("[Script]\r\n[10][45]Hi\r\n"), 1);
  EXPECT_EQ(m.probe("[10][]Hi\r\n"), -1);  // too little to tell
  EXPECT_EQ(m.probe("{10}{45}Hi\r\n"), -1);
}

}  // namespace
}  // namespace tivoran
