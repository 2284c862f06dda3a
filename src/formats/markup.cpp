/*
 * Converts neutral subtitle text in four ways: it removes override blocks, removes style tags,
 * decodes HTML character references, or escapes the text for markup of the HTML kind.
 * StyleTagLength is the single tag test, and both WithoutStyleTags and EscapedNeutral use it.
 * EscapedNeutral removes closed override blocks before escaping, so their braces and backslashes
 * are never escaped. Decoding tries a fixed table of names first, then numeric references, and
 * writes the code point it finds as UTF-8.
 */
#include "formats/markup.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace tivoran {

std::string WithoutOverrideBlocks(std::string_view neutral) {
  std::string out;
  out.reserve(neutral.size());
  std::size_t from = 0;
  while (from < neutral.size()) {
    const std::size_t open = neutral.find("{\\", from);
    if (open == std::string_view::npos) break;
    // The '}' is searched from the block's start and blocks do not nest: "a{\b}c" gives open 1 and
    // close 4, appends "a", resumes at 5 and ends as "ac".
    const std::size_t close = neutral.find('}', open);
    if (close == std::string_view::npos) break;  // an open block is text
    out.append(neutral, from, open - from);
    from = close + 1;
  }
  out.append(neutral, from);
  return out;
}

std::size_t StyleTagLength(std::string_view s) {
  static constexpr std::array<std::string_view, 6> kTags = {"<i>",  "</i>", "<b>",
                                                            "</b>", "<u>",  "</u>"};
  for (std::string_view tag : kTags) {
    if (s.size() < tag.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < tag.size() && same; ++i) {
      // Only the input byte is lowered, because every tag in the table is already lower case; so
      // "<I>" matches "<i>" and gives 3.
      same = std::tolower(static_cast<unsigned char>(s[i])) == tag[i];
    }
    if (same) return tag.size();
  }
  return 0;
}

std::string WithoutStyleTags(std::string_view neutral) {
  std::string out;
  out.reserve(neutral.size());
  for (std::size_t i = 0; i < neutral.size();) {
    if (neutral[i] == '<') {
      // A '<' that starts none of the six tags is copied as text, so "<br>" stays whole.
      if (const std::size_t n = StyleTagLength(neutral.substr(i))) {
        i += n;
        continue;
      }
    }
    out += neutral[i++];
  }
  return out;
}

namespace {

// The callers pass only code points that NumericReference has accepted (nonzero, at most 0x10FFFF,
// not a surrogate), so every branch yields valid UTF-8.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point of a numeric reference's body ("#233", "#xE9"), or 0 when
// it is none or names no character a text may hold.
std::uint32_t NumericReference(std::string_view body) {
  if (body.size() < 2 || body[0] != '#') return 0;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  const std::string_view digits = body.substr(hex ? 2 : 1);
  // With at most seven digits, c cannot overflow 32 bits: 9999999 and 0xFFFFFFF both fit.
  if (digits.empty() || digits.size() > 7) return 0;
  std::uint32_t c = 0;
  for (char d : digits) {
    int v;
    if (d >= '0' && d <= '9') {
      v = d - '0';
    } else if (hex && d >= 'a' && d <= 'f') {
      v = d - 'a' + 10;
    } else if (hex && d >= 'A' && d <= 'F') {
      v = d - 'A' + 10;
    } else {
      return 0;
    }
    c = c * (hex ? 16 : 10) + v;
  }
  // Zero, values past 0x10FFFF and surrogate halves are refused, so "&#0;" and "&#xD800;" remain
  // as written.
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return c;
}

}  // namespace

std::string DecodedEntities(std::string_view text) {
  struct Named {
    std::string_view name;
    std::string_view text;
  };
  static constexpr std::array<Named, 8> kNamed = {{{"amp", "&"},
                                                   {"lt", "<"},
                                                   {"gt", ">"},
                                                   {"quot", "\""},
                                                   {"apos", "'"},
                                                   {"nbsp", "\xC2\xA0"},
                                                   {"lrm", "\xE2\x80\x8E"},
                                                   {"rlm", "\xE2\x80\x8F"}}};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      const std::size_t semi = text.find(';', i + 1);
      // A distance of at most 10 allows a body of nine bytes, enough for "#x10FFFF"; a lone '&'
      // cannot pair with a ';' far along the text.
      if (semi != std::string_view::npos && semi - i <= 10) {
        const std::string_view body = text.substr(i + 1, semi - i - 1);
        bool done = false;
        for (const Named& n : kNamed) {
          // Names compare exactly, so "&AMP;" matches nothing here and is left for the numeric
          // test, which refuses it.
          if (body == n.name) {
            out += n.text;
            done = true;
            break;
          }
        }
        if (!done) {
          if (const std::uint32_t c = NumericReference(body)) {
            AppendUtf8(out, c);
            done = true;
          }
        }
        if (done) {
          i = semi + 1;
          continue;
        }
      }
    }
    // An '&' that begins no reference is copied, and the scan goes on from the next byte.
    out += text[i++];
  }
  return out;
}

std::string EscapedNeutral(std::string_view neutral) {
  const std::string text = WithoutOverrideBlocks(neutral);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Tags are copied in lower case before the switch is reached, so "<I>" becomes "<i>", while
    // "<x>" falls through and becomes "&lt;x&gt;".
    if (const std::size_t n =
            text[i] == '<' ? StyleTagLength(std::string_view(text).substr(i)) : 0) {
      for (std::size_t k = 0; k < n; ++k) {
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + k])));
      }
      i += n;
      continue;
    }
    switch (text[i]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += text[i];
    }
    ++i;
  }
  return out;
}

}  // namespace tivoran
