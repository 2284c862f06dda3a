// The text routines of the hearing-impaired filter. The removals are defined
// as "delete, then go on with the rest of the text"; they are written as
// loops over the rest so that a long line costs one pass and no stack.
#include <string.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/word_bytes.h"
#include "operations/deaf_filter.h"

namespace tivoran {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A colon between two digits is part of a time or a ratio ("10:30", "2:1"),
// never the end of a label; one after "MAN #2" is.
bool InNumber(std::string_view text, std::size_t colon) {
  return colon >= 1 && IsDigit(text[colon - 1]) && colon + 1 < text.size() &&
         IsDigit(text[colon + 1]);
}

// At most a few hundred bytes of a text for a box, cut at a character
// boundary and marked with "...": a label or line may be megabytes long.
constexpr std::size_t kShownBytes = 300;

std::string Excerpt(std::string_view text, std::string_view after = {}) {
  if (text.size() <= kShownBytes) return std::string(text);
  std::size_t cut = kShownBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string shown(text.substr(0, cut));
  shown += "...";
  shown += after;
  return shown;
}

}  // namespace

// ---- Answers memory ---------------------------------------------------

AnswerMemory::AnswerMemory(LabelAnswers& answers)
    : answers_(answers.record), confirmEach_(answers.confirmEach) {
  // Each answer is its letter and its label, which ends at its one colon;
  // blanks between answers (the one after the leading "y:") are no part of
  // a label, which never starts with a blank.
  std::size_t i = 0;
  while (i < answers_.size()) {
    if (answers_[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t colon = answers_.find(':', i + 1);
    if (colon == std::string::npos) break;
    letters_.try_emplace(answers_.substr(i + 1, colon - i), answers_[i]);
    i = colon + 1;
  }
}

std::optional<char> AnswerMemory::Answer(std::string_view label) const {
  auto found = letters_.find(label);
  if (found == letters_.end()) return std::nullopt;
  return found->second;
}

void AnswerMemory::Add(char letter, std::string_view label) {
  answers_ += letter;
  answers_ += label;
  letters_.try_emplace(std::string(label), letter);
}

// ---- Text routines ----------------------------------------------------

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

namespace {

// Whether the clean-up has anything to do at i: a "--", a "- -" or two
// blanks start there.
bool CleansAt(std::string_view text, std::size_t i) {
  const char next = text[i + 1];
  return text[i] == '-' ? next == '-' || (next == ' ' && i + 2 < text.size() && text[i + 2] == '-')
                        : text[i] == ' ' && next == ' ';
}

// The first position where the clean-up has anything to do; the length
// when there is none (most lines). Every line of a filtered text is looked
// at: sixteen places a step where the line is long enough, each place's
// byte and the one after it compared at once. The last step starts sixteen
// places before the last pair, over places already passed (which have
// nothing to do: none is returned twice).
std::size_t FirstToClean(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
#ifdef __SSE2__
  if (n >= 17) {
    const __m128i dash = _mm_set1_epi8('-');
    const __m128i blank = _mm_set1_epi8(' ');
    const auto candidates = [&](std::size_t at) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + 1));
      const __m128i yDashOrBlank = _mm_or_si128(_mm_cmpeq_epi8(y, dash), _mm_cmpeq_epi8(y, blank));
      const __m128i pairs =
          _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(x, dash), yDashOrBlank),
                       _mm_and_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(y, blank)));
      return static_cast<unsigned>(_mm_movemask_epi8(pairs));
    };
    std::size_t first = n;
    AnySixteenByteWindow(n, 1, [&](std::size_t at) {
      for (unsigned bits = candidates(at); bits != 0; bits &= bits - 1) {
        const std::size_t place = at + static_cast<std::size_t>(__builtin_ctz(bits));
        if (CleansAt(text, place)) {
          first = place;
          return true;
        }
      }
      return false;
    });
    return first;
  }
#endif
  for (; i + 1 < n; ++i) {
    if (CleansAt(text, i)) return i;
  }
  return n;
}

}  // namespace

// Three passes in place, each writing behind the position it reads. None of
// them changes anything before the first place it has to act, so all three
// start there.
void CleanDashesAndBlanks(std::string& text) {
  const std::size_t from = FirstToClean(text);
  if (from == text.size()) return;
  // Deleting one dash of the first "--" until none is left shrinks every run
  // of dashes to one.
  std::size_t w = from;
  for (std::size_t r = from; r < text.size(); ++r) {
    const char c = text[r];
    if (c == '-' && w > 0 && text[w - 1] == '-') continue;
    text[w++] = c;
  }
  text.resize(w);
  // "- -" becomes "-"; the result does not depend on the order of the
  // replacements, and none can make a new one except at the end.
  w = from;
  for (std::size_t r = from; r < text.size(); ++r) {
    text[w++] = text[r];
    if (w >= 3 && text[w - 3] == '-' && text[w - 2] == ' ' && text[w - 1] == '-') w -= 2;
  }
  text.resize(w);
  w = from;
  for (std::size_t r = from; r < text.size(); ++r) {
    const char c = text[r];
    if (c == ' ' && w > 0 && text[w - 1] == ' ') continue;
    text[w++] = c;
  }
  text.resize(w);
}

bool NeedsFiltering(std::string_view line) {
  std::size_t colon = line.find(':');
  if (colon != std::string_view::npos && colon >= 1 && !InNumber(line, colon)) return true;
  if (line.size() < 2) return false;
  // A '(', or a '[' that opens no "[br]", before the last byte. Sixteen
  // places a step where the line is long enough, the last step over places
  // passed already.
  std::size_t i = 0;
#ifdef __SSE2__
  const std::size_t n = line.size();
  if (n >= 17) {
    const __m128i open = _mm_set1_epi8('(');
    const __m128i bracket = _mm_set1_epi8('[');
    const __m128i b = _mm_set1_epi8('b');
    return AnySixteenByteWindow(n, 1, [&](std::size_t at) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at + 1));
      const __m128i found =
          _mm_or_si128(_mm_cmpeq_epi8(x, open),
                       _mm_andnot_si128(_mm_cmpeq_epi8(y, b), _mm_cmpeq_epi8(x, bracket)));
      return _mm_movemask_epi8(found) != 0;
    });
  }
#endif
  for (; i + 1 < line.size(); ++i) {
    if (line[i] == '(' || (line[i] == '[' && line[i + 1] != 'b')) return true;
  }
  return false;
}

// ---- Speaker labels ---------------------------------------------------

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Titles written with a dot before a name: the dot ends no sentence there.
bool IsTitle(std::string_view word) {
  static constexpr std::string_view kTitles[] = {
      "mr",  "mrs", "ms", "mme", "mlle", "dr",  "prof", "st",  "jr",   "sr",  "sra",
      "rev", "fr",  "lt", "sgt", "capt", "col", "gen",  "det", "insp", "cpl", "gov"};
  if (word.empty() || word.size() > 4) return false;
  char lower[4];
  for (std::size_t i = 0; i < word.size(); ++i) lower[i] = AsciiLower(word[i]);
  const std::string_view w(lower, word.size());
  for (std::string_view title : kTitles) {
    if (w == title) return true;
  }
  return false;
}

// The dot at position dot (from 1) ends a title: the letters before it form
// a word of their own.
bool EndsTitle(std::string_view text, int dot) {
  int first = dot;
  while (first > 1 && IsAsciiLetter(text[static_cast<std::size_t>(first - 2)])) --first;
  if (first > 1) {
    const char before = text[static_cast<std::size_t>(first - 2)];
    if (before != ' ' && before != '|' && before != '}' && before != ']' && before != ')') {
      return false;
    }
  }
  return IsTitle(
      text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(dot - first)));
}

// The position of the opener that matches the closer at position closer,
// or 0 when there is none.
int OpenerBefore(std::string_view text, int closer) {
  int depth = 0;
  for (int k = closer; k >= 1; --k) {
    const char c = text[static_cast<std::size_t>(k - 1)];
    if (c == ')' || c == ']') {
      ++depth;
    } else if ((c == '(' || c == '[') && --depth == 0) {
      return k;
    }
  }
  return 0;
}

// One character of a label: its code point when the bytes from at on are
// UTF-8, else the byte alone (8-bit text of an unknown code page), whose
// code point is given as 0.
struct Character {
  char32_t code;
  std::size_t bytes;
};

Character CharacterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || length > 4 || at + length > text.size()) return {0, 1};
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return {0, 1};
    code = (code << 6) | (next & 0x3F);
  }
  return {code, length};
}

// Lower-case letters of the scripts whose case is known here: Latin
// (ASCII, Latin-1, Latin Extended-A), Greek, Cyrillic.
bool IsLowerCase(char32_t c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 0xDF && c <= 0xFF) return c != 0xF7;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x138 || c == 0x149 || c == 0x17F) return true;
    if (c == 0x178) return false;
    const bool odd = (c & 1) != 0;
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) ? !odd : odd;
  }
  if (c >= 0x3AC && c <= 0x3CE) return true;
  return c >= 0x430 && c <= 0x45F;
}

// Characters a name may hold: letters, digits, and the marks of names such
// as "MAN #2", "O'BRIEN", "JEAN-LUC", "DR. SMITH", "JOHN & MARY".
bool IsNameCharacter(Character c) {
  if (c.code == 0) return true;  // a byte of 8-bit text: most are letters
  if (c.code < 0x80) {
    const char a = static_cast<char>(c.code);
    return IsAsciiLetter(a) || (a >= '0' && a <= '9') || a == '#' || a == '.' || a == '\'' ||
           a == '-' || a == '&' || a == '/';
  }
  // Inverted marks, guillemets, ellipsis, single guillemets, double
  // exclamation, ideographic comma and full stop, full-width ! , ; ?
  static constexpr char32_t kSentenceMarks[] = {0xA1,   0xAB,   0xBB,   0xBF,   0x2026,
                                                0x2039, 0x203A, 0x203C, 0x3001, 0x3002,
                                                0xFF01, 0xFF0C, 0xFF1B, 0xFF1F};
  for (char32_t mark : kSentenceMarks) {
    if (c.code == mark) return false;
  }
  if (c.code >= 0x2013 && c.code <= 0x201F) return c.code == 0x2019;  // dashes, quotes
  if (c.code >= 0x2047 && c.code <= 0x2049) return false;
  return !(c.code >= 0x300C && c.code <= 0x300F);  // corner brackets
}

}  // namespace

int LabelStart(std::string_view text, int colon) {
  auto at = [&](int position) { return text[static_cast<std::size_t>(position - 1)]; };
  int k = colon - 1;
  while (k >= 1) {
    const char c = at(k);
    if (c == '|' || c == '}') break;
    if (c == '-' && at(k + 1) == ' ') break;
    if (c == ']' && k >= 2 && at(k - 1) == 'r') break;
    if (c == '.' && !EndsTitle(text, k)) break;
    if (c == ')' || c == ']') {
      // "(sighs) JOHN:", "JOHN (V.O.):": the annotation goes with the label.
      const int opener = OpenerBefore(text, k);
      if (opener == 0) break;
      k = opener - 1;
      continue;
    }
    --k;
  }
  return k;
}

bool CanBeSpeakerLabel(std::string_view label) {
  const std::string_view name = label.substr(0, label.size() - 1);
  int words = 0;
  int characters = 0;
  int depth = 0;
  bool inWord = false;
  for (std::size_t i = 0; i < name.size();) {
    const char b = name[i];
    if (b == '(' || b == '[') {
      ++depth;
      ++i;
      continue;
    }
    if (b == ')' || b == ']') {
      if (depth == 0) return false;
      --depth;
      ++i;
      continue;
    }
    if (depth > 0) {
      ++i;
      continue;
    }
    if (b == ' ') {
      inWord = false;
      ++i;
      continue;
    }
    const Character c = CharacterAt(name, i);
    if (!IsNameCharacter(c)) return false;
    if (!inWord) {
      inWord = true;
      if (++words > kLabelWords || IsLowerCase(c.code)) return false;
    }
    if (++characters > kLabelCharacters) return false;
    i += c.bytes;
  }
  return depth == 0;
}

void RemoveSpeakerNames(JobRun& run, AnswerMemory& memory, std::string_view text,
                        std::string& out) {
  out.clear();
  out.reserve(text.size());
  std::string_view rest = text;
  for (;;) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0 || InNumber(rest, colon)) break;
    const int len = static_cast<int>(rest.size());
    const int p = static_cast<int>(colon) + 1;
    auto at = [&](int position) { return rest[static_cast<std::size_t>(position - 1)]; };

    // The label starts after the nearest boundary before the colon; blanks
    // do not stop the scan.
    const int k = LabelStart(rest, p);
    const std::string_view label =
        TrimBlanks(rest.substr(static_cast<std::size_t>(k), static_cast<std::size_t>(p - k)));
    if (!CanBeSpeakerLabel(label)) {
      // Dialogue ("He said:", "El rey derogó la ley que decía:"): kept, and
      // a label may still follow the colon.
      out.append(rest.substr(0, static_cast<std::size_t>(p)));
      rest = rest.substr(static_cast<std::size_t>(p));
      continue;
    }

    // A break marker right after the colon (and its blanks) goes with it.
    int d = p;
    int j = p + 1;
    while (j < len && at(j) == ' ') ++j;
    if (j <= len) {
      if (at(j) == '[' && j < len && at(j + 1) == 'b') {
        d = j + 3;
      } else if (at(j) == '|') {
        d = j;
      }
    }
    if (d > len) d = len;

    bool remove;
    if (std::optional<char> letter = memory.Answer(label)) {
      remove = *letter == 'y';
    } else if (!memory.ConfirmEach()) {
      memory.Add('y', label);
      remove = true;
    } else {
      std::string question = "\"";
      question += Excerpt(label);
      question += "\"  found in :\r\n\r\n";
      question += Excerpt(rest, CRLF);
      question += "\r\nDelete it ?";
      remove = AskYesNo(run.talk, BoxKind::Confirmation, question);
      memory.Add(remove ? 'y' : 'n', label);
    }

    if (remove) {
      // Characters k+1 to d go; the character after them is kept as it is
      // and the search goes on after it.
      out.append(rest.substr(0, static_cast<std::size_t>(k)));
      if (d < len) {
        out += at(d + 1);
        rest = rest.substr(static_cast<std::size_t>(d) + 1);
      } else {
        rest = {};
      }
    } else {
      out.append(rest.substr(0, static_cast<std::size_t>(d)));
      rest = rest.substr(static_cast<std::size_t>(d));
    }
  }
  out.append(rest);
}

int WidenToBreak(std::string_view text, int position, Direction direction) {
  const int len = static_cast<int>(text.size());
  auto at = [&](int pos) { return text[static_cast<std::size_t>(pos - 1)]; };
  if (direction == Direction::Forward) {
    if (len <= position || position < 1) return position;
    for (int j = position; j <= len - 1; ++j) {
      if (at(j) == '[' && at(j + 1) == 'b') return j + 4;
      if (at(j) == '|') return j + 1;
      if (at(j) != ' ') break;
    }
    return position;
  }
  if (position <= 3) return position;
  for (int j = position - 1 > len ? len : position - 1; j >= 2; --j) {
    if (at(j) == ']' && at(j - 1) == 'r') return j - 3;
    if (at(j) == '|') return j;
    if (at(j) != ' ') break;
  }
  return position;
}

void RemoveAnnotations(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  std::string_view rest = text;
  for (;;) {
    const int len = static_cast<int>(rest.size());
    auto at = [&](int pos) { return rest[static_cast<std::size_t>(pos - 1)]; };
    int opener = 0;
    for (int i = 1; i <= len; ++i) {
      if (at(i) == '(' || (at(i) == '[' && !(i < len && at(i + 1) == 'b'))) {
        opener = i;
        break;
      }
    }
    if (opener == 0) break;
    // Nested brackets (and the '[' of a "[br]") count in the depth.
    int depth = 1;
    int closer = opener + 1;
    for (; closer <= len; ++closer) {
      const char c = at(closer);
      if (c == '(' || c == '[') {
        ++depth;
      } else if ((c == ')' || c == ']') && --depth == 0) {
        break;
      }
    }
    if (closer >= len) break;  // never closed, or closed by the last character
    const int e = closer + 1;
    int end = WidenToBreak(rest, e, Direction::Forward);
    int start = end == e ? WidenToBreak(rest, opener, Direction::Backward) : opener;
    if (start < 1) start = 1;
    if (end > len + 1) end = len + 1;
    out.append(rest.substr(0, static_cast<std::size_t>(start - 1)));
    rest = rest.substr(static_cast<std::size_t>(end - 1));
  }
  out.append(rest);
}

void FilterText(JobRun& run, AnswerMemory& memory, std::string& text, std::string& scratch) {
  RemoveSpeakerNames(run, memory, text, scratch);
  RemoveAnnotations(scratch, text);
  CleanDashesAndBlanks(text);
  if (!HasText(text)) text.clear();
}

namespace {

// Whether text holds a '|' or a ']'.
bool HoldsBarOrBracket(std::string_view text) {
#ifdef __SSE2__
  const std::size_t n = text.size();
  if (n >= 16) {
    const __m128i bar = _mm_set1_epi8('|');
    const __m128i bracket = _mm_set1_epi8(']');
    return AnySixteenByteWindow(n, 0, [&](std::size_t at) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
      return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, bar), _mm_cmpeq_epi8(x, bracket))) !=
             0;
    });
  }
#endif
  return text.find_first_of("|]") != std::string_view::npos;
}

}  // namespace

void TidyLine(std::string& line) {
  CleanDashesAndBlanks(line);
  int len = static_cast<int>(line.size());
  auto at = [&](int pos) { return line[static_cast<std::size_t>(pos - 1)]; };
  int e = len;
  while (e >= 1 && (at(e) == '\r' || at(e) == '\n')) --e;
  // A tail without text after the last break marker goes; after a "[br]"
  // only what follows it.
  // The last '|' or "r]" (searched from the end; most lines hold neither,
  // which one look at the whole line tells).
  int m = 0;
  if (HoldsBarOrBracket(line)) {
    if (const void* bar = memrchr(line.data(), '|', line.size())) {
      m = static_cast<int>(static_cast<const char*>(bar) - line.data()) + 1;
    }
    for (std::size_t end = line.size(); end > static_cast<std::size_t>(m);) {
      const void* close = memrchr(line.data(), ']', end);
      if (!close) break;
      const int q = static_cast<int>(static_cast<const char*>(close) - line.data()) + 1;
      if (q <= m) break;
      if (q >= 2 && at(q - 1) == 'r') {
        m = q + 1;
        break;
      }
      end = static_cast<std::size_t>(q - 1);
    }
  }
  if (m >= 1 && m <= e &&
      !HasText(std::string_view(line).substr(static_cast<std::size_t>(m - 1),
                                             static_cast<std::size_t>(e - m + 1)))) {
    line.erase(static_cast<std::size_t>(m - 1), static_cast<std::size_t>(e - m + 1));
  }
  if (HasText(line)) {
    if (line[0] == ' ') {
      line.erase(0, 1);
    } else {
      const int k = MdvdPrefixEnd(line);
      if (k > 0 && k <= static_cast<int>(line.size()) &&
          line[static_cast<std::size_t>(k - 1)] == ' ') {
        line.erase(static_cast<std::size_t>(k - 1), 1);
      }
    }
  }
}

}  // namespace tivoran
