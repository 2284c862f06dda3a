#include "core/line_tests.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/time_codes.h"
#include "core/word_bytes.h"

namespace tivoran {

#ifdef __SSE2__
namespace {

// Every line of a MicroDVD source opens with a prefix: the braces of its
// first bytes (up to last, at least sixteen) as bits. The counts only grow,
// so both are two at the fourth brace or never. Apart, so that the usual
// line without a brace is turned away without this one's registers.
[[gnu::noinline]] int PrefixEndByBits(std::string_view line, std::size_t last) {
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
  auto opens = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, _mm_set1_epi8('{'))));
  auto closes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, _mm_set1_epi8('}'))));
  for (std::size_t i = 16; i < last; ++i) {
    opens |= static_cast<unsigned>(line[i] == '{') << i;
    closes |= static_cast<unsigned>(line[i] == '}') << i;
  }
  unsigned braces = opens | closes;
  for (int k = 0; k < 3 && braces != 0; ++k) braces &= braces - 1;
  if (braces == 0) return 0;
  const int fourth = std::countr_zero(braces);
  const unsigned upToIt = (2u << fourth) - 1;
  return std::popcount(opens & upToIt) == 2 ? fourth + 2 : 0;
}

}  // namespace
#endif

int MdvdPrefixEnd(std::string_view line) {
  int open = 0;
  int close = 0;
  std::size_t last = line.size() < 18 ? line.size() : 18;
  // An empty view may have no buffer at all, which memchr must not be given.
  if (last == 0) return 0;
#ifdef __SSE2__
  // Asked of nearly every line a job writes: most lines are long enough to
  // be turned away by one look at their first sixteen bytes and two more.
  if (line.size() >= 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
    const int opens = _mm_movemask_epi8(_mm_cmpeq_epi8(first, _mm_set1_epi8('{')));
    if (opens == 0 && (line.size() < 17 || line[16] != '{') &&
        (line.size() < 18 || line[17] != '{')) {
      return 0;
    }
    return PrefixEndByBits(line, last);
  }
#endif
  // Most lines hold no '{' at all; before the first one only the '}' count.
  const void* brace = std::memchr(line.data(), '{', last);
  if (!brace) return 0;
  const std::size_t first = static_cast<std::size_t>(static_cast<const char*>(brace) - line.data());
  close = static_cast<int>(std::count(line.begin(), line.begin() + first, '}'));
  for (std::size_t i = first; i < last; ++i) {
    char c = line[i];
    if (c == '{') {
      ++open;
    } else if (c == '}') {
      ++close;
    } else {
      continue;
    }
    if (open == 2 && close == 2) return static_cast<int>(i) + 2;
  }
  return 0;
}

SvTimeLine CheckSvTimeLine(std::string_view line) {
  if (line.size() <= 20) return SvTimeLine::None;
  // The usual well-formed line: sixteen digits, four colons and two dots in
  // their places already reach every count.
  if (IsPlainSvTimeLine(line)) return SvTimeLine::Valid;
  // A line without a colon (most text lines) or without a dot (a SubRip
  // time line) is no time line. Otherwise only whether the counts reach
  // their minimum matters, so the count stops once they all have.
  if (line.find(':') == std::string_view::npos || line.find('.') == std::string_view::npos) {
    return SvTimeLine::None;
  }
  int dots = 0;
  int colons = 0;
  int digits = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '.') {
      ++dots;
    } else if (c == ':') {
      ++colons;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    }
    if ((i & 63) == 63 && dots >= 1 && colons >= 3 && digits >= 13) break;
  }
  if (dots < 1 || colons < 3 || digits < 13) return SvTimeLine::None;
  // Positions 3, 6, 15, 18 hold ':' and 9, 21 hold '.' (1-based).
  bool good = line[2] == ':' && line[5] == ':' && line[14] == ':' && line[17] == ':' &&
              line[8] == '.' && line[20] == '.';
  return good ? SvTimeLine::Valid : SvTimeLine::Malformed;
}

namespace {

// Which of the bytes that can make a line other than text it holds.
struct LineMarks {
  bool arrow = false;  // '>'
  bool colon = false;
  bool dot = false;
  bool brace = false;  // '{' among the first 18 bytes
};

LineMarks MarksPortably(std::string_view line) {
  // Eight bytes at a time, then the rest one by one.
  std::uint64_t arrow = 0;
  std::uint64_t colon = 0;
  std::uint64_t dot = 0;
  const std::size_t n = line.size();
  std::size_t i = 0;
  for (; n - i >= 8; i += 8) {
    const std::uint64_t w = LoadWord(line.data() + i);
    arrow |= HasByte(w, '>');
    colon |= HasByte(w, ':');
    dot |= HasByte(w, '.');
  }
  for (; i < n; ++i) {
    arrow |= line[i] == '>';
    colon |= line[i] == ':';
    dot |= line[i] == '.';
  }
  LineMarks marks;
  marks.arrow = arrow != 0;
  marks.colon = colon != 0;
  marks.dot = dot != 0;
  marks.brace = n != 0 && std::memchr(line.data(), '{', n < 18 ? n : 18) != nullptr;
  return marks;
}

#ifdef __SSE2__
// Sixteen bytes a step. Only the line's own bytes are read: its last
// sixteen are read again (marks found twice change nothing), and a line of
// 4 to 15 bytes is read as two pieces of 4 or 8 that overlap.
LineMarks MarksBySse2(std::string_view line) {
  const char* const s = line.data();
  const std::size_t n = line.size();
  if (n < 4) return MarksPortably(line);
  const __m128i arrowByte = _mm_set1_epi8('>');
  const __m128i colonByte = _mm_set1_epi8(':');
  const __m128i dotByte = _mm_set1_epi8('.');
  const __m128i braceByte = _mm_set1_epi8('{');
  int arrow = 0;
  int colon = 0;
  int dot = 0;
  int brace = 0;
  const auto look = [&](__m128i x) {
    arrow |= _mm_movemask_epi8(_mm_cmpeq_epi8(x, arrowByte));
    colon |= _mm_movemask_epi8(_mm_cmpeq_epi8(x, colonByte));
    dot |= _mm_movemask_epi8(_mm_cmpeq_epi8(x, dotByte));
  };
  if (n < 16) {
    __m128i x;
    if (n >= 8) {
      x = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s)),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + n - 8)));
    } else {
      std::int32_t head;
      std::int32_t tail;
      std::memcpy(&head, s, 4);
      std::memcpy(&tail, s + n - 4, 4);
      x = _mm_unpacklo_epi32(_mm_cvtsi32_si128(head), _mm_cvtsi32_si128(tail));
      // The upper half is zero, no mark.
    }
    look(x);
    brace = _mm_movemask_epi8(_mm_cmpeq_epi8(x, braceByte));
  } else {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    look(first);
    brace = _mm_movemask_epi8(_mm_cmpeq_epi8(first, braceByte)) | (n > 16 && s[16] == '{') |
            (n > 17 && s[17] == '{');
    std::size_t i = 16;
    for (; n - i >= 16; i += 16) look(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    if (i < n) look(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16)));
  }
  LineMarks marks;
  marks.arrow = arrow != 0;
  marks.colon = colon != 0;
  marks.dot = dot != 0;
  marks.brace = brace != 0;
  return marks;
}
#endif

// What a line is once its marks are known.
LineKind KindByMarks(std::string_view line, const LineMarks& marks) {
  if (!marks.brace && !marks.arrow && !(marks.colon && marks.dot)) return LineKind::Text;
  if (marks.brace && MdvdPrefixEnd(line) != 0) return LineKind::MicroDvd;
  // Before the SubViewer test: a SubRip line with '.' before its
  // milliseconds has the colons and dots of a malformed SubViewer one.
  if (ReadSrtTimesMs(line)) return LineKind::SubRipTime;
  if (CheckSvTimeLine(line) != SvTimeLine::None) return LineKind::SubViewerTime;
  return LineKind::Text;
}

}  // namespace

LineKind KindOfLine(std::string_view line) {
  // One look at every byte tells most lines apart: a MicroDVD line has a
  // '{' in its first 18 bytes, a SubRip time line a '>', a SubViewer one a
  // ':' and a '.'; a line with none of them is text.
#ifdef __SSE2__
  return KindByMarks(line, MarksBySse2(line));
#else
  return KindByMarks(line, MarksPortably(line));
#endif
}

LineKind KindOfLinePortably(std::string_view line) {
  return KindByMarks(line, MarksPortably(line));
}

bool IsPlainTextLine(std::string_view line) {
  const char* const s = line.data();
  const std::size_t n = line.size();
  if (n < 16) return false;
#ifdef __SSE2__
  // ':' (0x3A) and '>' (0x3E) are the two bytes that are 0x3E once their
  // bit 2 is set.
  const __m128i bit2 = _mm_set1_epi8(4);
  const __m128i mark = _mm_set1_epi8(0x3E);
  const auto marked = [&](std::size_t at) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(x, bit2), mark)) != 0;
  };
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(first, _mm_set1_epi8('{'))) != 0 ||
      (n > 16 && s[16] == '{') || (n > 17 && s[17] == '{') || marked(0)) {
    return false;
  }
  std::size_t i = 16;
  for (; n - i >= 16; i += 16) {
    if (marked(i)) return false;
  }
  return i == n || !marked(n - 16);
#else
  for (std::size_t i = 0; i < n; ++i) {
    if (s[i] == ':' || s[i] == '>' || (i < 18 && s[i] == '{')) return false;
  }
  return true;
#endif
}

std::string_view MdvdRateText(std::string_view line) {
  std::string_view rest;
  if (line.substr(0, 6) == "{1}{1}" || line.substr(0, 6) == "{0}{0}") rest = line.substr(6);
  const std::size_t b = rest.find_first_not_of(" \r\n");
  if (b == std::string_view::npos) return {};
  rest = rest.substr(b, rest.find_last_not_of(" \r\n") - b + 1);
  int digits = 0;
  int dots = 0;
  for (char c : rest) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && digits > 0 && dots == 0) {
      ++dots;
    } else {
      return {};
    }
  }
  return rest.back() == '.' ? std::string_view() : rest;
}

bool LooksLikeTimeLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '-')) ++i;
  if (i == line.size() || line[i] < '0' || line[i] > '9') return false;
  for (std::size_t at = i + 1; (at = line.find('>', at)) != std::string_view::npos; ++at) {
    if (line[at - 1] == '-') return true;
  }
  return false;
}

bool IsUnreadableTimeLine(std::string_view line) {
  // A start time has hours, minutes and seconds: two colons before the
  // arrow tell a broken time line from text such as "10:30 -> lunch".
  const std::size_t arrow = line.find("->");
  if (arrow == std::string_view::npos || !LooksLikeTimeLine(line)) return false;
  const std::string_view start = line.substr(0, arrow);
  return std::count(start.begin(), start.end(), ':') >= 2 && !ReadSrtTimesMs(line);
}

bool IsNumberLine(std::string_view line) {
  // Digits, with blanks and line ends only around them. Most are digits
  // and a CR LF: told at once.
  if (IsDigitsLine(line)) return true;
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\r' || line[i] == '\n')) ++i;
  const std::size_t first = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  if (i == first) return false;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\r' || line[i] == '\n')) ++i;
  return i == line.size();
}

bool HasText(std::string_view line) {
  if (line.empty()) return false;
  int start = MdvdPrefixEnd(line);
  std::size_t from = start != 0 ? static_cast<std::size_t>(start - 1) : 0;
  for (std::size_t i = from; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c != '|')) return true;
  }
  return false;
}

}  // namespace tivoran
