#include "core/line_tests.h"

#include <gtest/gtest.h>

namespace tivoran {
namespace {

TEST(LineTests, MdvdPrefixEnd) {
  struct Case {
    const char* line;
    int expected;
  } cases[] = {
      {"{100}{200}Hello", 11},
      {"{1}{2}\r\n", 7},
      {"}}{{", 5},
      {"{1}{2", 0},
      {"", 0},
      {"{1234567}{1234567}x", 19},
      {"{12345678}{1234567}x", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MdvdPrefixEnd(c.line), c.expected) << c.line;
}

TEST(LineTests, CheckSvTimeLine) {
  EXPECT_EQ(CheckSvTimeLine("00:00:01.00,00:00:02.00\r\n"), 'Y');
  EXPECT_EQ(CheckSvTimeLine("0:00:01.00,0:00:02.00\r\n"), 'X');
  EXPECT_EQ(CheckSvTimeLine("00:00:01,000 --> 00:00:02,000\r\n"), 'N');
  EXPECT_EQ(CheckSvTimeLine("00:00:01.00,00:00:02.0"), 'Y');  // 22 characters
  EXPECT_EQ(CheckSvTimeLine("00:00:01.00,00:00:0"), 'N');     // too short
  EXPECT_EQ(CheckSvTimeLine("00:01:02,00,00:01:03.00\r\n"), 'X');
}

TEST(LineTests, LineKind) {
  EXPECT_EQ(LineKind("[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"), 'T');
  EXPECT_EQ(LineKind("1 --> 2"), 'R');
  EXPECT_EQ(LineKind("{0}{0}"), 'M');
  EXPECT_EQ(LineKind("00:00:01.00,00:00:02.00\r\n"), 'S');
  EXPECT_EQ(LineKind("0:00:01.00,0:00:02.00\r\n"), 'S');
}

TEST(LineTests, HasText) {
  EXPECT_FALSE(HasText(""));
  EXPECT_FALSE(HasText("{1}{2}\r\n"));
  EXPECT_FALSE(HasText("-"));
  EXPECT_FALSE(HasText("..."));
  EXPECT_FALSE(HasText("| [ ] !\r\n"));
  EXPECT_TRUE(HasText("\xE9"));
  EXPECT_TRUE(HasText("[br]"));
  EXPECT_TRUE(HasText("{1}{2}~"));
  EXPECT_TRUE(HasText("7"));
}

}  // namespace
}  // namespace tivoran
