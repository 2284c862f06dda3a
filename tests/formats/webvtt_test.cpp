#include "formats/webvtt.h"

#include <gtest/gtest.h>

#include "cue_checks.h"
#include "support/ffmpeg_read.h"
#include "support/files.h"

namespace tivoran {
namespace {

using testing::ExpectRangesHoldCues;
using testing::RewrittenWhole;

// Header text and metadata, a comment block, a style block, an identifier,
// settings after the end time, a time under an hour without its hour field,
// tags and character references, and LF line ends in the middle.
constexpr std::string_view kVtt =
    "WEBVTT - a film\r\n"
    "Kind: captions\r\n"
    "\r\n"
    "NOTE a comment\r\n"
    "00:00:09.000 --> 00:00:10.000 is no cue\r\n"
    "\r\n"
    "STYLE\r\n"
    "::cue { color: yellow }\r\n"
    "\r\n"
    "intro\r\n"
    "00:00:01.000 --> 00:00:04.500 align:start line:0\r\n"
    "<v Anna>Hello <i.loud>there</i></v>\r\n"
    "Tom &amp; Jerry &lt;3\r\n"
    "\r\n"
    "01:05.250 --> 01:07.000\n"
    "<c.yellow>one</c> <00:01:06.000>two <ruby>kan<rt>ka</rt></ruby>\n"
    "\n"
    "01:00:00.000 --> 01:00:01.999\r\n"
    "<b>late</b>\r\n"
    "\r\n"
    "01:00:02 --> 01:00:03.04\r\n"
    "short\r\n";

TEST(WebVtt, ReadsCuesAndTheirBytes) {
  const FormatModule m = WebVttModule();
  const CueRead read = m.read(kVtt);
  EXPECT_TRUE(read.notes.empty()) << read.notes.front();
  ASSERT_EQ(read.cues.size(), 4u);
  EXPECT_EQ(read.cues[0].startMs, 1000);
  EXPECT_EQ(read.cues[0].endMs, 4500);
  EXPECT_EQ(read.cues[0].text, "<v Anna>Hello <i.loud>there</i></v>\nTom &amp; Jerry &lt;3");
  EXPECT_EQ(read.cues[1].startMs, 65250);
  EXPECT_EQ(read.cues[1].endMs, 67000);
  EXPECT_EQ(read.cues[2].startMs, 3600000);
  EXPECT_EQ(read.cues[2].endMs, 3601999);
  // A missing fraction is 0, a short one a count of milliseconds.
  EXPECT_EQ(read.cues[3].startMs, 3602000);
  EXPECT_EQ(read.cues[3].endMs, 3603004);
  // The identifier is the cue's; the blank line after it is not.
  EXPECT_EQ(kVtt.substr(read.cues[0].from, 5), "intro");
  EXPECT_TRUE(kVtt.substr(0, read.cues[0].to).ends_with("Jerry &lt;3\r\n"));
  EXPECT_EQ(kVtt.substr(read.cues[0].to, 2), "\r\n");
  EXPECT_EQ(read.cues[3].to, kVtt.size());
  ExpectRangesHoldCues(m, kVtt, read);
}

TEST(WebVtt, MarkupToNeutral) {
  const FormatModule m = WebVttModule();
  const CueRead read = m.read(kVtt);
  ASSERT_EQ(read.cues.size(), 4u);
  EXPECT_EQ(m.toNeutral(read.cues[0].text), "Hello <i>there</i>\nTom & Jerry <3");
  EXPECT_EQ(m.toNeutral(read.cues[1].text), "one two kan");
  EXPECT_EQ(m.toNeutral(read.cues[2].text), "<b>late</b>");
  EXPECT_EQ(m.toNeutral("<u>a</u>&nbsp;b <lang en>c</lang> 1 < 2 > 0 <"),
            "<u>a</u>\xC2\xA0"
            "b c 1 < 2 > 0 <");
}

TEST(WebVtt, RewriteKeepsEveryOtherByte) {
  const FormatModule m = WebVttModule();
  const CueRead read = m.read(kVtt);
  std::string expected(kVtt);
  // Each time in its own style: the hour field where the source had one,
  // none under an hour where it had none; rewritten lines end with CR LF.
  auto replace = [&](std::string_view from, std::string_view to) {
    const std::size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  replace("00:00:01.000 --> 00:00:04.500", "00:59:59.000 --> 01:00:02.500");
  replace("01:05.250 --> 01:07.000\n", "01:01:03.250 --> 01:01:05.000\r\n");
  replace("01:00:00.000 --> 01:00:01.999", "01:59:58.000 --> 01:59:59.999");
  replace("01:00:02 --> 01:00:03.04", "02:00:00.000 --> 02:00:01.004");
  EXPECT_EQ(RewrittenWhole(m, kVtt, read, 3598000), expected);

  // Times under an hour again lose no field the source had.
  std::string out;
  const Cue& cue = read.cues[1];
  m.rewriteCue(out, kVtt.substr(cue.from, cue.to - cue.from), cue, 1500, 2000, nullptr);
  EXPECT_EQ(out,
            "00:01.500 --> 00:02.000\r\n<c.yellow>one</c> <00:01:06.000>two "
            "<ruby>kan<rt>ka</rt></ruby>\n");
  // A new text replaces the text lines, with CR LF, and the rest stays;
  // an empty line would end the cue and is left out.
  out.clear();
  const std::string text = "<i>new</i>\n\nsecond";
  m.rewriteCue(out, kVtt.substr(read.cues[0].from, read.cues[0].to - read.cues[0].from),
               read.cues[0], -20, 4500, &text);
  EXPECT_EQ(out,
            "intro\r\n00:00:00.000 --> 00:00:04.500 align:start line:0\r\n<i>new</i>\r\n"
            "second\r\n");
}

TEST(WebVtt, WriterFromNeutral) {
  const FormatModule m = WebVttModule();
  std::string out;
  m.writeHeader(out, {});
  m.writeCue(out, {1234, 3600000 + 61001, "{\\an8}<I>a</I> & b <c>\n\n--> x", 0, 0}, 1, {});
  EXPECT_EQ(out,
            "WEBVTT\r\n\r\n00:00:01.234 --> 01:01:01.001\r\n<i>a</i> &amp; b &lt;c&gt;\r\n"
            "--&gt; x\r\n\r\n");
  const CueRead back = m.read(out);
  ASSERT_EQ(back.cues.size(), 1u);
  EXPECT_TRUE(back.notes.empty());
  EXPECT_EQ(back.cues[0].startMs, 1234);
  EXPECT_EQ(back.cues[0].endMs, 3661001);
  EXPECT_EQ(m.toNeutral(back.cues[0].text), "<i>a</i> & b <c>\n--> x");
}

TEST(WebVtt, FfmpegReadsTheTarget) {
  const FormatModule m = WebVttModule();
  std::string out;
  m.writeHeader(out, {});
  m.writeCue(out, {500, 2250, "First line\nsecond & <last>", 0, 0}, 1, {});
  m.writeCue(out, {3600000, 3602000, "{\\pos(1,2)}An hour in", 0, 0}, 2, {});
  testing::TempDir dir;
  const std::string path = dir.Write("t.vtt", out);
  const std::vector<testing::Subtitle> expected = {
      {500, 2250, "First line\nsecond & <last>"},
      {3600000, 3602000, "An hour in"},
  };
  EXPECT_EQ(testing::ReadByFfmpeg(path), expected);
}

TEST(WebVtt, Probe) {
  const FormatModule m = WebVttModule();
  EXPECT_EQ(m.probe("WEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\nx\r\n"), 0);
  EXPECT_EQ(m.probe("\r\n  WEBVTT\tFilm\n"), 0);
  EXPECT_EQ(m.probe("WEBVTTX\n"), -1);
  // Only as the text's first line.
  EXPECT_EQ(m.probe("1\r\n00:00:01,000 --> 00:00:02,000\r\nWEBVTT\r\n"), -1);
}

}  // namespace
}  // namespace tivoran
