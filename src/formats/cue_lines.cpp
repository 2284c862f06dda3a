/*
 * Splits a text into lines with their byte positions, trims and quotes lines for notes, and reads
 * and writes the digit fields of a time. The functions keep no shared state and can be called in
 * any order.
 */
#include "formats/cue_lines.h"

namespace tivoran {

std::vector<TextLine> LinesOf(std::string_view text) {
  // When the text holds no Ctrl-Z, find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find('\x1A'));  // old editors end a text with Ctrl-Z
  std::vector<TextLine> lines;
  std::size_t from = 0;
  // The loop stops once from reaches the end, so an empty text gives no lines, and a text ending
  // with a line end gives no empty line after it.
  while (from < text.size()) {
    std::size_t end = text.find_first_of("\r\n", from);
    std::size_t next;
    if (end == std::string_view::npos) {
      end = next = text.size();
    } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      // CR LF is one two-byte line end; a lone CR or LF is one byte. For "a\r\nb\rc" the lines are
      // a (next 3), b (next 5) and c (next 6).
      next = end + 2;
    } else {
      next = end + 1;
    }
    lines.push_back({text.substr(from, end - from), from, next});
    from = next;
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  // Once b is found there is a non-blank byte, so find_last_not_of cannot give npos. For "  ab\t",
  // b is 2 and the last is 3, giving "ab".
  return text.substr(b, text.find_last_not_of(" \t") - b + 1);
}

bool IsCutMarkLine(std::string_view line) {
  line = Trimmed(line);
  return line == "[CUT]" || line == "[CUTE]" || line == "[CUTB]";
}

std::string Quoted(std::string_view line) {
  line = Trimmed(line);
  std::string out = "'";
  // Byte 40 is the first one left out. A byte of the form 10xxxxxx continues a character, so the
  // cut moves back to that character's lead byte.
  if (line.size() > 40) {
    // Cut before a character, not inside one.
    std::size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "...";
  } else {
    out.append(line);
  }
  out += '\'';
  return out;
}

bool ReadDigits(std::string_view s, std::size_t& at, int minDigits, int maxDigits,
                long long& value) {
  std::size_t i = at;
  long long v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // The check comes before a digit is added, so a run longer than maxDigits fails at its extra
    // digit and leaves at where it was.
    if (static_cast<int>(i - at) == maxDigits) return false;
    v = v * 10 + (s[i] - '0');
    ++i;
  }
  if (static_cast<int>(i - at) < minDigits) return false;
  at = i;
  value = v;
  return true;
}

namespace {

void AppendPadded(std::string& out, long long value, int width) {
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

void AppendClock(std::string& out, long long ms, int hourDigits, char sep, int fractionDigits) {
  if (ms < 0) ms = 0;
  const long long hours = ms / 3600000;
  // With hourDigits 0, an hour or more still gets two hour digits: 3723004 ms becomes 01:02:03.
  if (hourDigits > 0 || hours > 0) {
    AppendPadded(out, hours, hourDigits > 0 ? hourDigits : 2);
    out += ':';
  }
  AppendPadded(out, ms / 60000 % 60, 2);
  out += ':';
  AppendPadded(out, ms / 1000 % 60, 2);
  if (fractionDigits > 0) {
    out += sep;
    long long fraction = ms % 1000;
    // Lower digits are dropped: 1234 ms with two fraction digits gives a fraction of 234, then 23.
    for (int d = fractionDigits; d < 3; ++d) fraction /= 10;
    AppendPadded(out, fraction, fractionDigits);
  }
}

std::string JoinedLines(std::string_view text, std::string_view sep) {
  std::string out;
  std::size_t from = 0;
  // A text without '\n' comes back as it is. A trailing '\n' leaves sep at the end, because the
  // empty last piece is still appended.
  while (true) {
    const std::size_t nl = text.find('\n', from);
    out.append(
        text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from));
    if (nl == std::string_view::npos) break;
    out += sep;
    from = nl + 1;
  }
  return out;
}

}  // namespace tivoran
