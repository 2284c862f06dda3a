// The line roads' side of the formats: found by a time line's kind or by
// the format, and each format's entry of one subtitle.
#include "formats/line_road.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "formats/format_table.h"

namespace tivoran {
namespace {

TEST(LineRoad, FoundByKindAndFormat) {
  for (LineKind kind : {LineKind::SubViewerTime, LineKind::MicroDvd, LineKind::SubRipTime}) {
    const LineRoadFormat* side = LineRoadOf(kind);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->timeLines, kind);
    ASSERT_TRUE(FormatOfKind(kind).has_value());
    EXPECT_EQ(&LineRoadOf(*FormatOfKind(kind)), side);
    EXPECT_NE(side->readTimes, nullptr);
  }
  EXPECT_EQ(LineRoadOf(LineKind::Text), nullptr);
  EXPECT_EQ(TextPlaceAfter(LineKind::Text), TextPlace::None);
  // SSA is written by the line roads but never read by them.
  EXPECT_EQ(LineRoadOf(SubtitleFormat::Ssa).readTimes, nullptr);
  EXPECT_THROW(LineRoadOf(SubtitleFormat::WebVtt), std::logic_error);
}

TEST(LineRoad, EntriesOfOneSubtitle) {
  // A SubViewer subtitle (centiseconds, "[br]" breaks) with new times.
  Subtitle s;
  s.times = {LineKind::SubViewerTime, 100, 250};
  s.text = "One[br]Two\r\n";
  struct Case {
    SubtitleFormat format;
    const char* entry;
  } cases[] = {
      {SubtitleFormat::SubViewer, "00:00:01.50,00:00:03.00\r\nOne[br]Two\r\n\r\n"},
      {SubtitleFormat::MicroDvd, "{37}{75}One|Two\r\n"},
      {SubtitleFormat::SubRip, "7\r\n00:00:01,500 --> 00:00:03,000\r\nOne\r\nTwo\r\n\r\n"},
      {SubtitleFormat::Ssa,
       "Dialogue: Marked=0,0:00:01.50,0:00:03.00,*Default,7,0000,0000,0000,,One Two\r\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    LineRoadOf(c.format).appendEntry(out, s, {150, 300, false, 7, 25.0});
    EXPECT_EQ(out, c.entry) << ModuleOf(c.format).name;
  }
}

// Times of two digits to every field are written at fixed places; the ones
// around them (negative, 100 hours and more) the general way. SSA writes one
// hour digit below ten hours.
TEST(LineRoad, TimePartsAtTheEdgesOfFixedWidth) {
  struct Case {
    int cs;
    std::string ssa;
    std::string srt;
  } cases[] = {
      {0, "0:00:00.00", "00:00:00,000"},           {3599999, "9:59:59.99", "09:59:59,990"},
      {3600000, "10:00:00.00", "10:00:00,000"},    {35999999, "99:59:59.99", "99:59:59,990"},
      {36000000, "100:00:00.00", "100:00:00,000"}, {-1, "-1:59:59.99", "-1:59:59,990"},
  };
  for (const Case& c : cases) {
    std::string out;
    LineRoadOf(SubtitleFormat::Ssa).appendTimePart(out, {c.cs, c.cs, false, 1, 25.0});
    EXPECT_EQ(out, "Dialogue: Marked=0," + c.ssa + "," + c.ssa) << c.cs;
    out.clear();
    LineRoadOf(SubtitleFormat::SubRip).appendTimePart(out, {c.cs, c.cs, false, 1, 25.0});
    EXPECT_EQ(out, "1\r\n" + c.srt + " --> " + c.srt + "\r\n") << c.cs;
    // In milliseconds, the last digit is the milliseconds' own.
    const std::string srtMs = c.srt.substr(0, c.srt.size() - 1) + "7";
    out.clear();
    LineRoadOf(SubtitleFormat::SubRip)
        .appendTimePart(out, {c.cs * 10 + 7, c.cs * 10 + 7, true, 1, 25.0});
    EXPECT_EQ(out, "1\r\n" + srtMs + " --> " + srtMs + "\r\n") << c.cs;
  }
}

}  // namespace
}  // namespace tivoran
