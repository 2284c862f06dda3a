// Wide encodings: the converters give, for any input, the bytes that iconv
// gives converting the whole text at once (replacing what it cannot convert).
#include "core/text_encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>
#include <string>

#include "core/source_format.h"
#include "support/both_ways.h"
#include "support/files.h"

namespace tivoran {
namespace {

// iconv over the whole data in one go: a sequence it refuses is skipped
// (skip bytes) and replaced by replacement.
std::string Reference(std::string_view data, const char* to, const char* from, std::size_t skip,
                      std::string_view replacement) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string out;
  char* in = const_cast<char*>(data.data());
  std::size_t inLeft = data.size();
  while (inLeft > 0) {
    char buffer[4096];
    char* put = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &inLeft, &put, &room);
    out.append(buffer, static_cast<std::size_t>(put - buffer));
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    const std::size_t n = inLeft < skip ? inLeft : skip;
    in += n;
    inLeft -= n;
    out.append(replacement);
  }
  iconv_close(cd);
  return out;
}

struct Wide {
  TextEncoding encoding;
  const char* name;
  std::size_t unit;
  std::string_view replacement;  // U+FFFD in the encoding
};

const Wide kWide[] = {
    {TextEncoding::Utf16Le, "UTF-16LE", 2, std::string_view("\xFD\xFF", 2)},
    {TextEncoding::Utf16Be, "UTF-16BE", 2, std::string_view("\xFF\xFD", 2)},
    {TextEncoding::Utf32Le, "UTF-32LE", 4, std::string_view("\xFD\xFF\0\0", 4)},
    {TextEncoding::Utf32Be, "UTF-32BE", 4, std::string_view("\0\0\xFF\xFD", 4)},
};

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Every character there is, runs of ASCII between them, both ways.
TEST(TextEncoding, EveryCharacterBothWaysAsIconvConvertsIt) {
  std::string text = "\xEF\xBB\xBF";
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    text += Utf8(cp);
    if (cp % 97 == 0) text += "a line of text\r\n";
  }
  for (const Wide& w : kWide) {
    const std::string encoded = EncodeFromUtf8(text, w.encoding);
    EXPECT_EQ(encoded, Reference(text, w.name, "UTF-8", 1, w.replacement)) << w.name;
    EXPECT_EQ(DecodeToUtf8(encoded, w.encoding), text) << w.name;
  }
}

TEST(TextEncoding, BytesThatAreNoTextAreReplacedAsIconvReplacesThem) {
  using namespace std::string_literals;
  // UTF-8 that is not well formed: cut-off, overlong, surrogates, past
  // U+10FFFF, stray continuation bytes, each before ASCII, another
  // character and the end.
  const std::string badUtf8[] = {"\xC3",
                                 "\xE2\x82",
                                 "\xF0\x9F\x98",
                                 "\xC0\xAF",
                                 "\xE0\x80\xAF",
                                 "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80",
                                 "\x80",
                                 "\xBF\xBF",
                                 "\xFE",
                                 "\xFF",
                                 "\xF8\x88\x80\x80\x80"};
  for (const Wide& w : kWide) {
    for (const std::string& bad : badUtf8) {
      for (const std::string& around : {"x"s, "\xC3\xA9"s, ""s}) {
        const std::string text = "ab" + bad + around + bad;
        EXPECT_EQ(EncodeFromUtf8(text, w.encoding),
                  Reference(text, w.name, "UTF-8", 1, w.replacement))
            << w.name << " " << ::testing::PrintToString(text);
      }
    }
  }
  // Wide text that is not well formed: lone and reversed surrogates, values
  // past U+10FFFF, a unit cut off at the end.
  const char32_t badUnits[] = {0xD800, 0xDC00, 0xDBFF, 0x110000, 0xFFFFFFFF};
  for (const Wide& w : kWide) {
    auto unit = [&w](std::uint32_t v) {
      std::string s(w.unit, '\0');
      const bool big = w.encoding == TextEncoding::Utf16Be || w.encoding == TextEncoding::Utf32Be;
      for (std::size_t i = 0; i < w.unit; ++i) {
        s[big ? w.unit - 1 - i : i] = static_cast<char>((v >> (8 * i)) & 0xFF);
      }
      return s;
    };
    std::vector<std::string> inputs;
    for (char32_t bad : badUnits) {
      if (w.unit == 2 && bad > 0xFFFF) continue;
      inputs.push_back(unit('a') + unit(bad) + unit('b'));
      inputs.push_back(unit(bad) + unit(0xE9) + unit(bad));
      inputs.push_back(unit('a') + unit(bad));
    }
    inputs.push_back(unit(0xDC00) + unit(0xD800) + unit(0xDC00) + unit('z'));
    inputs.push_back(unit('a') + unit('b') + "\x41");
    inputs.push_back(unit('a') + unit(0xE9) + "\x41");
    inputs.push_back(unit(0xD83D) + unit(0xDE00).substr(0, w.unit - 1));
    for (const std::string& data : inputs) {
      EXPECT_EQ(DecodeToUtf8(data, w.encoding),
                Reference(data, "UTF-8", w.name, w.unit, "\xEF\xBF\xBD"))
          << w.name << " " << ::testing::PrintToString(data);
    }
  }
}

// The converters with the processor's byte shuffles and without them.
class BothWays : public testing::BothWays {};

INSTANTIATE_TEST_SUITE_P(TextEncoding, BothWays, ::testing::Bool(), testing::WayName);

// Text is converted sixteen bytes a step where it can be: every kind of
// character and every byte that is no text, at every place in and across
// such a step, converts as iconv converts it.
TEST_P(BothWays, EveryKindOfCharacterAtEveryPlaceOfAStep) {
  // ASCII, the least and the most of two and three bytes (and the last
  // below the surrogates), four bytes; cut off, overlong, a surrogate, a
  // stray continuation.
  const std::string pieces[] = {"a",           "\xC2\x80",     "\xDF\xBF",         "\xE0\xA0\x80",
                                "\xED\x9F\xBF", "\xEF\xBF\xBF", "\xF0\x9F\x98\x80", "\r\n",
                                "\xC3",        "\xC1\xBF",     "\xE0\x9F\xBF",     "\xED\xA0\x80",
                                "\x80"};
  for (const Wide& w : kWide) {
    for (std::size_t lead = 0; lead < 20; ++lead) {
      for (const std::string& piece : pieces) {
        for (const std::string& other : pieces) {
          const std::string text = std::string(lead, 'x') + piece + "abcdefghijklmnop" + other +
                                   piece + "\xC3\xA9t\xC3\xA9 \xE2\x80\x94 ok" + other;
          const std::string encoded = EncodeFromUtf8(text, w.encoding);
          ASSERT_EQ(encoded, Reference(text, w.name, "UTF-8", 1, w.replacement))
              << w.name << " " << ::testing::PrintToString(text);
          // The encoded text, and the same text one byte on, read back.
          for (const std::string& data : {encoded, "z" + encoded}) {
            ASSERT_EQ(DecodeToUtf8(data, w.encoding),
                      Reference(data, "UTF-8", w.name, w.unit, "\xEF\xBF\xBD"))
                << w.name << " " << ::testing::PrintToString(data);
          }
        }
      }
    }
  }
}

// Runs of characters of every length and bytes that are no text, drawn at
// random, so that a step of sixteen bytes holds many of them and they cross
// its ends in every way.
TEST_P(BothWays, MixedTextAsIconvConvertsIt) {
  const std::string pieces[] = {"a",        "bc",     "\xC3\xA9",     "\xD0\x96",         "\xE2\x80\x99",
                                "\xE4\xB8\x80", "\xEF\xBB\xBF", "\xF0\x9F\x98\x80", "\r\n",  "\xC3",
                                "\xE2\x80",  "\xE0\x80\xAF", "\xED\xB0\x80", "\xBF",         "\xF8"};
  std::mt19937 random(7);
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 40);
    const bool clean = round % 2 == 0;  // half the texts all well formed
    for (int k = 0; k < count; ++k) text += pieces[random() % (clean ? 9 : std::size(pieces))];
    for (const Wide& w : kWide) {
      if (w.unit != 2) continue;
      const std::string encoded = EncodeFromUtf8(text, w.encoding);
      ASSERT_EQ(encoded, Reference(text, w.name, "UTF-8", 1, w.replacement))
          << w.name << " " << ::testing::PrintToString(text);
      ASSERT_EQ(DecodeToUtf8(encoded, w.encoding),
                Reference(encoded, "UTF-8", w.name, w.unit, "\xEF\xBF\xBD"))
          << w.name << " " << ::testing::PrintToString(text);
    }
  }
}

// A wide source is decoded as it is read, a piece at a time: pieces that
// end inside a pair of units, inside a run of units that are no text, or
// hold no ASCII at all give the text the whole file gives.
TEST(TextEncoding, ASourceDecodedInPiecesIsTheWholeDecoded) {
  auto unit = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  };
  std::string wide = unit(0xFEFF);
  // The first piece (256 KiB) ends between the halves of a pair.
  while (wide.size() < (256u << 10) - 2) wide += unit('a');
  wide += unit(0xD83D) + unit(0xDE00);
  for (int i = 0; wide.size() < (600u << 10); ++i) {
    wide += unit('a' + i % 26) + unit(0xE9) + unit(0x2019);
    if (i % 7 == 0) wide += unit(0xD83D) + unit(0xDE00);
    if (i % 11 == 0) wide += unit(0xDC00) + unit(0xE9);  // a lone low half, then no ASCII
    if (i % 13 == 0) wide += unit('\r') + unit('\n');
  }
  // Over 256 KiB with no ASCII unit at all, then an odd byte at the end.
  for (int i = 0; i < 200000; ++i) wide += unit(0x4E00 + i % 100);
  wide += "\x41";
  testing::TempDir dir;
  SourceText source;
  ReadSourceText(dir.Write("wide.srt", wide), source);
  EXPECT_EQ(source.encoding, TextEncoding::Utf16Le);
  EXPECT_TRUE(source.text() == DecodeToUtf8(wide, TextEncoding::Utf16Le));
}

TEST(TextEncoding, AppendAddsToWhatIsThere) {
  std::string out = "x";
  AppendEncoded(out, "\xC3\xA9t\xC3\xA9", TextEncoding::Utf16Le);
  EXPECT_EQ(out, std::string("x\xE9\0t\0\xE9\0", 7));
  out = "x";
  AppendEncoded(out, "\xC3\xA9", TextEncoding::Bytes);
  EXPECT_EQ(out, "x\xC3\xA9");
}

}  // namespace
}  // namespace tivoran
