#include "core/line_tests.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tivoran {
namespace {

TEST(LineTests, MdvdPrefixEnd) {
  struct Case {
    const char* line;
    int expected;
  } cases[] = {
      {"{100}{200}Hello", 11},     {"{1}{2}\r\n", 7},           {"}}{{", 5}, {"{1}{2", 0}, {"", 0},
      {"{1234567}{1234567}x", 19}, {"{12345678}{1234567}x", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MdvdPrefixEnd(c.line), c.expected) << c.line;
}

// The prefix test reads the braces of a long line as bits: it must agree
// with counting them one by one, whatever stands before, between and after.
TEST(LineTests, MdvdPrefixEndAgreesWithACount) {
  auto counted = [](std::string_view line) {
    int open = 0;
    int close = 0;
    for (std::size_t i = 0; i < line.size() && i < 18; ++i) {
      open += line[i] == '{';
      close += line[i] == '}';
      if ((line[i] == '{' || line[i] == '}') && open == 2 && close == 2) {
        return static_cast<int>(i) + 2;
      }
    }
    return 0;
  };
  std::mt19937 random(11);
  const std::string_view alphabet = "{}{}0123-a";
  for (int n = 0; n < 50000; ++n) {
    std::string line(random() % 30, ' ');
    for (char& c : line) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(MdvdPrefixEnd(line), counted(line)) << line;
  }
}

TEST(LineTests, CheckSvTimeLine) {
  EXPECT_EQ(CheckSvTimeLine("00:00:01.00,00:00:02.00\r\n"), SvTimeLine::Valid);
  EXPECT_EQ(CheckSvTimeLine("0:00:01.00,0:00:02.00\r\n"), SvTimeLine::Malformed);
  EXPECT_EQ(CheckSvTimeLine("00:00:01,000 --> 00:00:02,000\r\n"), SvTimeLine::None);
  EXPECT_EQ(CheckSvTimeLine("00:00:01.00,00:00:02.0"), SvTimeLine::Valid);  // 22 characters
  EXPECT_EQ(CheckSvTimeLine("00:00:01.00,00:00:0"), SvTimeLine::None);      // too short
  EXPECT_EQ(CheckSvTimeLine("00:01:02,00,00:01:03.00\r\n"), SvTimeLine::Malformed);
}

// The time line test takes short cuts (a well-formed line at once, a line
// without colon or dot at once, counts that stop early); it must still give
// what counting the whole line gives.
TEST(LineTests, CheckSvTimeLineAgreesWithAFullCount) {
  auto counted = [](std::string_view line) {
    if (line.size() <= 20) return SvTimeLine::None;
    int dots = 0, colons = 0, digits = 0;
    for (char c : line) {
      dots += c == '.';
      colons += c == ':';
      digits += c >= '0' && c <= '9';
    }
    if (dots < 1 || colons < 3 || digits < 13) return SvTimeLine::None;
    bool good = line[2] == ':' && line[5] == ':' && line[14] == ':' && line[17] == ':' &&
                line[8] == '.' && line[20] == '.';
    return good ? SvTimeLine::Valid : SvTimeLine::Malformed;
  };
  std::mt19937 random(7);
  const std::string_view alphabet = "0123456789:.,- a\r\n";
  std::string good = "00:00:01.00,00:00:02.00\r\n";
  for (int n = 0; n < 50000; ++n) {
    std::string line;
    if (n % 2 == 0) {
      // A well-formed line with a few bytes changed, cut or lengthened.
      line = good;
      for (int k = random() % 4; k > 0; --k)
        line[random() % line.size()] = alphabet[random() % alphabet.size()];
      line.resize(random() % 140);
      for (std::size_t i = good.size(); i < line.size(); ++i)
        line[i] = alphabet[random() % alphabet.size()];
    } else {
      line.resize(random() % 140);
      for (char& c : line) c = alphabet[random() % alphabet.size()];
    }
    ASSERT_EQ(CheckSvTimeLine(line), counted(line)) << line;
  }
}

TEST(LineTests, LineKind) {
  EXPECT_EQ(KindOfLine("[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"), LineKind::Text);
  EXPECT_EQ(KindOfLine("1 --> 2"), LineKind::Text);  // an arrow alone makes no time line
  EXPECT_EQ(KindOfLine("00:00:01,000 --> 00:00:02,000\r\n"), LineKind::SubRipTime);
  EXPECT_EQ(KindOfLine("{0}{0}"), LineKind::MicroDvd);
  EXPECT_EQ(KindOfLine("00:00:01.00,00:00:02.00\r\n"), LineKind::SubViewerTime);
  EXPECT_EQ(KindOfLine("0:00:01.00,0:00:02.00\r\n"), LineKind::SubViewerTime);
  // An empty view may hold no buffer at all.
  EXPECT_EQ(KindOfLine(std::string_view()), LineKind::Text);
  EXPECT_EQ(MdvdPrefixEnd(std::string_view()), 0);
}

// The scan that finds the marks must miss none at any place of a line of
// any length, and read no byte outside it: each line is followed in memory
// by bytes that would change its kind if they were read.
TEST(LineTests, LineKindAtEveryLengthAndPlace) {
  const std::string_view shapes[] = {
      "00:00:01,000 --> 00:00:02,000",  // SubRip: its only mark is the '>'
      "1234567890123:::",               // SubViewer (malformed) once a '.' joins
      "{1}{2}Hi",                       // MicroDVD while the '{' is among the first 18
      "Just words, no marks",
  };
  const char marks[] = {'>', ':', '.', '{'};
  std::vector<std::string> lines;
  for (std::size_t n = 0; n <= 40; ++n) {
    for (std::string_view shape : shapes) {
      for (std::size_t at = 0; at <= n; ++at) {
        // The shape after at blanks, cut or filled up with letters to n.
        std::string line = std::string(at, ' ') + std::string(shape);
        line.resize(n, 'a');
        lines.push_back(line);
        if (at < n) {
          for (char mark : marks) {
            std::string marked = line;
            marked[at] = mark;
            lines.push_back(marked);
          }
        }
      }
    }
  }
  int seen[4] = {};
  for (const std::string& line : lines) {
    const std::string memory = line + "..::>>{{" + std::string(40, '.');
    const std::string_view view(memory.data(), line.size());
    const LineKind kind = KindOfLine(view);
    ASSERT_EQ(kind, KindOfLinePortably(view)) << '"' << line << '"';
    ASSERT_EQ(kind, KindOfLinePortably(line)) << '"' << line << '"';
    // The load's one look at a text line agrees, on the line's bytes alone.
    const bool plain = line.size() >= 16 && line.find_first_of(":>") == std::string::npos &&
                       line.substr(0, 18).find('{') == std::string::npos;
    ASSERT_EQ(IsPlainTextLine(view), plain) << '"' << line << '"';
    if (plain) {
      ASSERT_EQ(kind, LineKind::Text) << '"' << line << '"';
      ASSERT_FALSE(LooksLikeTimeLine(view)) << '"' << line << '"';
    }
    ++seen[kind == LineKind::Text            ? 0
           : kind == LineKind::SubRipTime    ? 1
           : kind == LineKind::SubViewerTime ? 2
                                             : 3];
  }
  for (int count : seen) EXPECT_GT(count, 0);  // every kind was met
}

TEST(LineTests, NumberLines) {
  struct Case {
    const char* line;
    bool expected;
  } cases[] = {
      {"12345\r\n", true}, {"7", true},        {" 12 \r\n", true}, {"\r\n12", true},
      {"1a\r\n", false},   {"1 2\r\n", false}, {"\r\n", false},    {"", false},
      {"-1\r\n", false},   {"12\r\r\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumberLine(c.line), c.expected) << c.line;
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
