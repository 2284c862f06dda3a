#include "core/time_codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/line_tests.h"
#include "platform/failure.h"
#include "support/scripted_ui.h"

namespace tivoran {
namespace {

using testing::ErrorBox;
using testing::ScriptedUi;

TEST(TimeCodes, FloorIntTakesTheFloorAndRefusesOutOfRange) {
  EXPECT_EQ(FloorInt(2.5), 2);
  EXPECT_EQ(FloorInt(3.5), 3);
  EXPECT_EQ(FloorInt(-0.5), -1);
  EXPECT_EQ(FloorInt(-2.0), -2);
  EXPECT_EQ(FloorInt(2147483647.9), 2147483647);
  EXPECT_THROW(FloorInt(2147483648.0), Failure);
  EXPECT_THROW(FloorInt(-2147483649.0), Failure);
  EXPECT_THROW(FloorInt(std::nan("")), Failure);
}

TEST(TimeCodes, FrameNumbersSurviveBinaryRounding) {
  // 29 / 25 * 100 is 115.99999999999999 in binary floating point.
  EXPECT_EQ(FloorInt(29 / 25.0 * 100.0), 116);
  EXPECT_EQ(FloorInt(-29 / 25.0 * 100.0), -116);
  // At 25 frames per second every frame comes back unchanged from centiseconds.
  for (int f = 0; f < 200000; ++f) {
    int cs = FloorInt(f / 25.0 * 100.0);
    ASSERT_EQ(cs, 4 * f) << f;
    ASSERT_EQ(FloorInt(cs / 100.0 * 25.0), f) << f;
  }
  // Real fractions still go down: frame 3 at 23.976 is 12.51 cs, and back 2.
  EXPECT_EQ(FloorInt(3 / 23.976 * 100.0), 12);
  EXPECT_EQ(FloorInt(12 / 100.0 * 23.976), 2);
}

TEST(TimeCodes, FormatTime) {
  struct Case {
    int t;
    const char* text;
  } cases[] = {
      {0, "00:00:00.00"},
      {6234, "00:01:02.34"},
      {12 * 360000 + 5, "12:00:00.05"},
      {100 * 360000, "100:00:00.00"},
      {-50, "-1:59:59.50"},
      {359999, "00:59:59.99"},
      {360000, "01:00:00.00"},
      {5, "00:00:00.05"},
      {500, "00:00:05.00"},
      {INT32_MAX, "5965:13:56.47"},
      {INT32_MIN, "-5966:46:03.52"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatTime(c.t), c.text) << c.t;
}

TEST(TimeCodes, ParseSvTimesReadsFixedPositions) {
  EXPECT_EQ(ParseSvTimes("01:00:00.00,01:00:01.50\r\n"), std::make_pair(360000, 360150));
  // Separators are not examined and fields are not range-checked.
  EXPECT_EQ(ParseSvTimes("00x75x00x00x00x00x01x00"), std::make_pair(75 * 6000, 100));
  // The reference time as the validation builds it.
  EXPECT_EQ(ParseSvTimes("00:01:02:34,00:01:02:34\r\n"), std::make_pair(6234, 6234));
}

// The one-look reader of "hh:mm:ss.cc" must take a byte at a place only
// when the place calls for it: every byte at every place, the rest right.
TEST(TimeCodes, PlainSvTimeTakesOnlyDigitsColonsAndTheDot) {
  const std::string good = "12:34:56.78";
  ASSERT_EQ(PlainSvTime(good.data()), 12 * 360000 + 34 * 6000 + 56 * 100 + 78);
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (int b = 0; b < 256; ++b) {
      std::string text = good;
      text[at] = static_cast<char>(b);
      const bool fits = good[at] == ':' || good[at] == '.' ? b == good[at] : b >= '0' && b <= '9';
      const int expected = fits ? (text[0] - '0') * 3600000 + (text[1] - '0') * 360000 +
                                      (text[3] - '0') * 60000 + (text[4] - '0') * 6000 +
                                      (text[6] - '0') * 1000 + (text[7] - '0') * 100 +
                                      (text[9] - '0') * 10 + (text[10] - '0')
                                : -1;
      ASSERT_EQ(PlainSvTime(text.data()), expected) << at << ' ' << b;
    }
  }
  // Read at fixed places, as the general path reads them; signs are the
  // signed reader's.
  EXPECT_EQ(ParseSvTimes("99:59:59.99,00:00:00.00"), std::make_pair(35999999, 0));
  EXPECT_EQ(ReadSignedSvTimes("00:00:01.00,00:00:02.50x"), std::make_pair(100, 250));
  EXPECT_EQ(ReadSignedSvTimes("00:00:01.00;00:00:02.50"), std::nullopt);
  EXPECT_EQ(ReadSignedSvTimes("-00:00:01.00,-00:00:02.50"), std::make_pair(-100, -250));
  std::size_t restAt = 0;
  EXPECT_TRUE(ReadSignedSvTimes("00:00:01.00,00:00:02.50 rest", &restAt));
  EXPECT_EQ(restAt, 23u);
}

TEST(TimeCodes, ParseFailuresNameThePiece) {
  try {
    ParseSvTimes("00:0a:00.00,00:00:01.00");
    FAIL();
  } catch (const Failure& f) {
    EXPECT_STREQ(f.what(), "'0a' is not a valid integer value");
  }
  try {
    ParseSvTimes("00:00:00.00,00:00:01.0");  // the last field has one character: "0" reads
    ParseSvTimes("00:00:00.00,00:00:01.");   // no character at all: not an integer
    FAIL();
  } catch (const Failure& f) {
    EXPECT_STREQ(f.what(), "'' is not a valid integer value");
  }
  EXPECT_EQ(ParseSvTimes("00:00:00.00,00:00:01.7").second, 107);
  EXPECT_THROW(ParseSvTimes("  :00:00.00,00:00:01.00"), Failure);
}

TEST(TimeCodes, SubRipTimesAsPeopleWriteThem) {
  struct Case {
    const char* line;
    int start;
    int end;
  } cases[] = {
      {"00:01:02,345 --> 00:01:04,999\r\n", 62345, 64999},
      {"0:55:40,920 --> 0:55:42,000", 3340920, 3342000},          // one-digit hours
      {"100:00:00,000 --> 100:00:01,000", 360000000, 360001000},  // three-digit hours
      {"00:00:01.266 --> 00:00:02.5", 1266, 2005},                // dots, short fraction
      // A short fraction counts milliseconds, as its writers meant it.
      {"00:00:01,26 --> 00:00:02,7", 1026, 2007},
      {"00:11:01,97 --> 00:11:01,831", 661097, 661831},
      {"00:01:39 --> 00:01:41,04", 99000, 101004},         // no fraction
      {"00: 00: 49,412 -> 00: 00: 52,404", 49412, 52404},  // blanks, short arrow
      {" 00:00:01,000-->00:00:02,000 X1:40 X2:600 Y1:20", 1000, 2000},
      {"-00:00:06,843 --> 00:00:01,000", -6843, 1000},
      {"00:00:01.000 --> 00:00:02.000 X1:5", 1000, 2000},  // the usual form with dots
      {"00:00:01,000 --> 00:00:02.5\r\n", 1000, 2005},     // its width, not its form
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSrtTimesMs(c.line), std::make_pair(c.start, c.end)) << c.line;
    EXPECT_EQ(KindOfLine(c.line), LineKind::SubRipTime) << c.line;
  }
  // One reader: centiseconds are the milliseconds cut down.
  EXPECT_EQ(ParseSrtTimes("00:01:02,345 --> 00:01:04,999"), std::make_pair(6234, 6499));
  EXPECT_EQ(ParseSrtTimes("-00:00:00,009 --> 00:00:00,019"), std::make_pair(-1, 1));

  for (const char* line :
       {"1 --> 2", "a --> b", "00:00:01,000 00:00:02,000", "1000:00:00,000 --> 1000:00:01,000",
        "00:00:01,000 -->", "999:00:00,000 --> 999:00:01,000"}) {
    EXPECT_FALSE(ReadSrtTimesMs(line)) << line;
    EXPECT_NE(KindOfLine(line), LineKind::SubRipTime) << line;
  }
  try {
    ParseSrtTimesMs("1 --> 2\r\n");
    FAIL();
  } catch (const Failure& f) {
    EXPECT_STREQ(f.what(), "'1 --> 2' is not a SubRip time line");
  }
}

// The usual "hh:mm:ss,fff --> hh:mm:ss,fff" is read at fixed positions, any
// other form piece by piece. Two blanks before the arrow send a line the
// second way: with any byte at any place of either time, both ways must
// agree (a byte taken for a digit it is not would give a wrong time).
TEST(TimeCodes, SubRipTimesAtFixedPlacesAgreeWithThePieceReader) {
  const std::string line = "12:34:56,789 --> 01:02:03.045";
  ASSERT_EQ(ReadSrtTimesMs(line), std::make_pair(45296789, 3723045));
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (at >= 12 && at < 17) continue;  // the arrow
    for (int byte = 0; byte < 256; ++byte) {
      std::string changed = line;
      changed[at] = static_cast<char>(byte);
      std::string spaced = changed;
      spaced.insert(12, " ");
      ASSERT_EQ(ReadSrtTimesMs(changed), ReadSrtTimesMs(spaced)) << at << ' ' << byte;
    }
  }
}

// The load tells the usual time line by its form alone and orders its two
// times by their digits: any byte at any place, and both must agree with
// what the reader makes of the line. The times differ by a millisecond, so
// that a digit changed anywhere may turn their order.
TEST(TimeCodes, PlainSubRipTimeLineAgreesWithTheReader) {
  const std::string line = "12:34:56,789 --> 12:34:56.790\r\n";
  for (std::size_t at = 0; at < 29; ++at) {
    const char was = line[at];
    for (int byte = 0; byte < 256; ++byte) {
      std::string changed = line;
      changed[at] = static_cast<char>(byte);
      const char c = changed[at];
      const bool digitPlace = was >= '0' && was <= '9';
      const bool pointPlace = was == ',' || was == '.';
      const bool plain = digitPlace ? c >= '0' && c <= '9'
                                    : pointPlace ? c == ',' || c == '.' : c == was;
      bool endsFirst = false;
      ASSERT_EQ(IsPlainSrtTimeLine(changed, endsFirst), plain) << at << ' ' << byte;
      if (!plain) continue;
      const auto times = ReadSrtTimesMs(changed);
      ASSERT_TRUE(times) << changed;
      ASSERT_EQ(endsFirst, times->second < times->first) << changed;
    }
  }
  bool endsFirst = true;
  EXPECT_TRUE(IsPlainSrtTimeLine("00:00:01,500 --> 00:00:01.500", endsFirst));
  EXPECT_FALSE(endsFirst);  // equal times, points apart
  EXPECT_FALSE(IsPlainSrtTimeLine("00:00:01,500 --> 00:00:01,50", endsFirst));
  EXPECT_FALSE(IsPlainSrtTimeLine("0:00:01,500 --> 00:00:01,500 ", endsFirst));
}

TEST(TimeCodes, FramesText) {
  EXPECT_EQ(FramesText(6234, 6499, 25.0), "{1558}{1624}");
  EXPECT_EQ(FramesText(0, 0, 25.0), "{0}{0}");
  EXPECT_EQ(FramesText(100, 100, 23.976), "{23}{23}");
}

TEST(TimeCodes, DecimalValue) {
  EXPECT_DOUBLE_EQ(*DecimalValue("25.000"), 25.0);
  EXPECT_DOUBLE_EQ(*DecimalValue("23.976"), 23.976);
  EXPECT_DOUBLE_EQ(*DecimalValue("29.970"), 29.97);
  EXPECT_DOUBLE_EQ(*DecimalValue("1.2.3"), 1.23);
  EXPECT_DOUBLE_EQ(*DecimalValue(".5"), 0.5);
  EXPECT_DOUBLE_EQ(*DecimalValue("..."), 0.0);
  EXPECT_DOUBLE_EQ(*DecimalValue(""), 0.0);
  // Beyond the range of a double: a fraction too small is 0, a whole part
  // too large is infinite (and refused by the callers).
  EXPECT_DOUBLE_EQ(*DecimalValue("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_DOUBLE_EQ(*DecimalValue("00." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(*DecimalValue("1" + std::string(400, '0')), HUGE_VAL);
  // No number: the caller tells it.
  EXPECT_EQ(DecimalValue("25,000"), std::nullopt);
  EXPECT_EQ(DecimalValue("-25"), std::nullopt);
  EXPECT_EQ(NotANumber("-25"), "-25 is not a numerical value !");
}

TEST(TimeCodes, TimeFields) {
  EXPECT_EQ(JoinTimeFields("0", "1", "2", "34"), "00:01:02:34");
  EXPECT_EQ(JoinTimeFields("4", "05", "7", "9"), "04:05:07:09");
  EXPECT_EQ(JoinTimeFields("0", "007", "", "1"), "00:007::01");
  EXPECT_EQ(JoinTimeFields("", "", "", ""), ":::");
  EXPECT_TRUE(ValidTimeFields("4", "59", "59", "99"));
  EXPECT_TRUE(ValidTimeFields(" 0", "+7", "007", "0"));
  EXPECT_FALSE(ValidTimeFields("5", "0", "0", "0"));
  EXPECT_FALSE(ValidTimeFields("0", "60", "0", "0"));
  EXPECT_FALSE(ValidTimeFields("-1", "0", "0", "0"));
  EXPECT_THROW(ValidTimeFields("0", "x", "0", "0"), Failure);
  EXPECT_THROW(ValidTimeFields("0", "", "0", "0"), Failure);
  EXPECT_THROW(ValidTimeFields("0", "1 ", "0", "0"), Failure);
  EXPECT_EQ(DotToComma("00:00:01.50"), "00:00:01,50");
  EXPECT_EQ(DotToComma("a.b.c"), "a,b.c");
  EXPECT_EQ(DotToComma("abc"), "abc");
}

}  // namespace
}  // namespace tivoran
