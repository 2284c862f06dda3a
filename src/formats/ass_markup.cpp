#include "formats/ass_markup.h"

#include <algorithm>
#include <vector>

namespace tivoran {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "\N" or "\n" at s[i].
bool IsBreak(std::string_view s, std::size_t i) {
  return s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'N' || s[i + 1] == 'n');
}

// The three switches the neutral form holds.
// The switches on, in the order they were set.
using Styles = std::vector<char>;

bool IsOn(const Styles& styles, char s) {
  return std::find(styles.begin(), styles.end(), s) != styles.end();
}

void Set(Styles& styles, char s, bool on) {
  if (on == IsOn(styles, s)) return;
  if (on) {
    styles.push_back(s);
  } else {
    std::erase(styles, s);
  }
}

// The tags that close what `before` had on and `after` has not, last opened
// first closed.
void AppendClosings(std::string& out, const Styles& before, const Styles& after) {
  for (auto s = before.rbegin(); s != before.rend(); ++s) {
    if (IsOn(after, *s)) continue;
    out += "</";
    out += *s;
    out += '>';
  }
}

void AppendOpenings(std::string& out, const Styles& before, const Styles& after) {
  for (char s : after) {
    if (IsOn(before, s)) continue;
    out += '<';
    out += s;
    out += '>';
  }
}

// Whether the tag ("\i1", "\blur2", ...) switches italic, bold or
// underline, and to what. "\i" alone goes back to the style, taken to be
// plain. A weight of 700 and more is bold, as 1 is.
bool ReadSwitch(std::string_view tag, char& which, bool& on) {
  if (tag.size() < 2) return false;
  which = tag[1];
  if (which != 'i' && which != 'b' && which != 'u') return false;
  long long value = 0;
  for (std::size_t i = 2; i < tag.size(); ++i) {
    if (!IsDigit(tag[i])) return false;  // \iclip, \be, \bord, \blur ...
    if (value < 100000) value = value * 10 + (tag[i] - '0');
  }
  on = which == 'b' ? value == 1 || value >= 700 : value != 0;
  return true;
}

// One override block's content (between its braces) into the neutral form:
// switches become tags, the other tags stay in a block. What the block
// switches off is closed before it, what it switches on opened after it.
// A "\p" tag with a scale above 0 turns what follows into a drawing's
// commands, which no other format can show.
void BlockToNeutral(std::string_view content, Styles& styles, bool& drawing, std::string& out) {
  const Styles before = styles;
  std::string kept;
  std::size_t at = content.find('\\');  // what comes before the first tag is a comment
  while (at != std::string_view::npos && at < content.size()) {
    // A tag runs to the next backslash outside its parentheses (\t(..\fs20)).
    std::size_t end = at + 1;
    int depth = 0;
    for (; end < content.size(); ++end) {
      const char c = content[end];
      if (c == '(') ++depth;
      if (c == ')' && depth > 0) --depth;
      if (c == '\\' && depth == 0) break;
    }
    const std::string_view tag = content.substr(at, end - at);
    char which = 0;
    bool on = false;
    if (ReadSwitch(tag, which, on)) {
      Set(styles, which, on);
    } else {
      if (tag.size() >= 2 && tag[1] == 'p' &&
          tag.find_first_not_of("0123456789", 2) == std::string_view::npos) {
        drawing = tag.find_first_not_of('0', 2) != std::string_view::npos;
      }
      if (tag.size() >= 2 && tag[1] == 'r') styles.clear();  // back to the style
      kept += tag;
    }
    at = end;
  }
  AppendClosings(out, before, styles);
  if (!kept.empty()) {
    out += '{';
    out += kept;
    out += '}';
  }
  AppendOpenings(out, before, styles);
}

// The length of the neutral tag <i>, </i>, <b>, </b>, <u> or </u> at s's
// start (any case), or 0; which and on tell it.
std::size_t NeutralTag(std::string_view s, char& which, bool& on) {
  const bool closing = s.size() >= 2 && s[1] == '/';
  const std::size_t letter = closing ? 2 : 1;
  if (s.size() < letter + 2 || s[0] != '<' || s[letter + 1] != '>') return 0;
  which = static_cast<char>(s[letter] | 0x20);
  if (which != 'i' && which != 'b' && which != 'u') return 0;
  on = !closing;
  return letter + 2;
}

}  // namespace

std::string AssBreaksToLines(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '{') {
      const std::size_t close = field.find('}', i);
      if (close != std::string_view::npos) {
        out.append(field, i, close + 1 - i);
        i = close;
        continue;
      }
    }
    if (IsBreak(field, i)) {
      out += '\n';
      ++i;
      continue;
    }
    out += field[i];
  }
  return out;
}

std::string LinesToAssBreaks(std::string_view lines) {
  std::string out;
  out.reserve(lines.size() + 8);
  for (char c : lines) {
    if (c == '\n') {
      out += "\\N";
    } else {
      out += c;
    }
  }
  return out;
}

std::string AssToNeutral(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  Styles styles;
  bool drawing = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      const std::size_t close = text.find('}', i);
      if (close != std::string_view::npos) {
        BlockToNeutral(text.substr(i + 1, close - i - 1), styles, drawing, out);
        i = close;
        continue;
      }
    }
    if (drawing) continue;
    if (IsBreak(text, i)) {
      out += '\n';
      ++i;
    } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'h') {
      out += ' ';
      ++i;
    } else {
      out += c;
    }
  }
  AppendClosings(out, styles, {});
  return out;
}

std::string NeutralToAss(std::string_view neutral) {
  std::string out;
  out.reserve(neutral.size() + 16);
  for (std::size_t i = 0; i < neutral.size();) {
    const char c = neutral[i];
    char which = 0;
    bool on = false;
    if (c == '\n') {
      out += "\\N";
      ++i;
    } else if (const std::size_t n = c == '<' ? NeutralTag(neutral.substr(i), which, on) : 0) {
      out += "{\\";
      out += which;
      out += on ? '1' : '0';
      out += '}';
      i += n;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace tivoran
