#include "core/source_format.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cctype>
#include <cstdint>
#include <cstring>

#include "core/byte_shuffles.h"
#include "core/line_tests.h"
#include "core/text_reader.h"
#include "core/word_bytes.h"
#include "platform/composed_text.h"
#include "platform/files.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// The lines looked at for the format: a header never runs longer.
constexpr int kSniffLines = 30;

bool StartsWithNoCase(std::string_view s, std::string_view head) {
  if (s.size() < head.size()) return false;
  for (std::size_t i = 0; i < head.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(head[i]))) {
      return false;
    }
  }
  return true;
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the pattern over s: '9' a run of digits, any other character itself.
bool Matches(std::string_view s, std::string_view pattern) {
  std::size_t i = 0;
  for (char p : pattern) {
    if (p == '9') {
      const std::size_t from = i;
      while (i < s.size() && IsDigit(s[i])) ++i;
      if (i == from) return false;
    } else {
      if (i >= s.size() || s[i] != p) return false;
      ++i;
    }
  }
  return true;
}

// A time line "0:00:00.599,0:00:04.160": like SubViewer's, but with three
// digits after the dots.
bool IsSbvTimeLine(std::string_view line) {
  if (!Matches(line, "9:9:9.9,9:9:9.9")) return false;
  const std::size_t dot = line.find('.');
  return line.find(',') == dot + 4;
}

// Text holds few control bytes; a video or a picture is full of them.
bool LooksBinary(std::string_view text) {
  const std::size_t n = text.size() < 4096 ? text.size() : 4096;
  std::size_t control = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 32 && c != '\t' && c != '\r' && c != '\n' && c != 26 && c != 12) ++control;
  }
  return control > 16 && control * 10 > n;
}

// A TMPlayer line "00:00:01:text" or "0:00:01=text", its time possibly
// negative: a time with no fraction, then ':' or '=' where SubViewer and
// SubRip times go on with '.' or ','.
bool IsTmplayerLine(std::string_view line) {
  if (!line.empty() && line[0] == '-') line.remove_prefix(1);
  return Matches(line, "9:9:9:") || Matches(line, "9:9:9=");
}

}  // namespace

namespace {

// A UTF-16 or UTF-32 file decoded as it is read, a piece at a time: the
// file's bytes are never held whole.
class Decoding : public ReadFilter {
 public:
  TextEncoding encoding = TextEncoding::Bytes;

  bool Turns(std::string_view head) override {
    encoding = DetectEncoding(head);
    return encoding != TextEncoding::Bytes;
  }
  std::size_t Room(std::size_t size) const override { return DecodedRoom(size); }
  std::size_t Turn(std::string_view piece, bool last, char* out, std::size_t& written) override {
    const std::size_t taken = last ? piece.size() : DecodablePart(piece, encoding);
    written = DecodeInto(piece.substr(0, taken), encoding, out);
    return taken;
  }
};

}  // namespace

void ReadSourceText(const std::string& path, SourceText& source) {
  Decoding decoding;
  source.block.Open(path, decoding);
  source.path = path;
  source.encoding = decoding.encoding;
}

namespace {

#ifdef TIVORAN_BYTE_SHUFFLES
// The 32 bytes at p that are LFs with no CR before them (the byte before p
// is read too), as bytes of all ones.
BYTE_SHUFFLES inline __m256i LoneLineFeedBytes(const char* p) {
  const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
  return _mm256_andnot_si256(_mm256_cmpeq_epi8(before, _mm256_set1_epi8('\r')),
                             _mm256_cmpeq_epi8(here, _mm256_set1_epi8('\n')));
}

// LoneLineFeeds' count from place i on, thirty-two bytes a step; gives it
// and moves i past what it counted.
BYTE_SHUFFLES std::size_t CountLoneLineFeedsShuffled(const unsigned char* s, std::size_t n,
                                                     std::size_t& at) {
  std::size_t count = 0;
  std::size_t i = at;
  while (n - i >= 32) {
    __m256i lanes = _mm256_setzero_si256();
    for (int step = 0; step < 255 && n - i >= 32; ++step, i += 32) {
      // A lone LF is -1 in its lane.
      lanes = _mm256_sub_epi8(lanes, LoneLineFeedBytes(reinterpret_cast<const char*>(s + i)));
    }
    const __m256i sums = _mm256_sad_epu8(lanes, _mm256_setzero_si256());
    count += static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                      _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
  }
  at = i;
  return count;
}
#endif

// The LFs of the text with no CR before them, sixteen bytes a step: a call
// to find each LF costs more than the search on lines of 20 bytes, and a CR
// LF file pays only this pass. Each byte lane counts up to 255 before the
// lanes are summed.
std::size_t LoneLineFeeds(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  if (n == 0) return 0;
  std::size_t count = s[0] == '\n';
  std::size_t i = 1;
#ifdef TIVORAN_BYTE_SHUFFLES
  if (HaveByteShuffles()) count += CountLoneLineFeedsShuffled(s, n, i);
#endif
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  while (n - i >= 16) {
    __m128i lanes = _mm_setzero_si128();
    for (int step = 0; step < 255 && n - i >= 16; ++step, i += 16) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i - 1));
      const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(here, lf));
      lanes = _mm_sub_epi8(lanes, lone);  // a match is -1 in its lane
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; i < n; ++i) count += (s[i] == '\n') & (s[i - 1] != '\r');
  return count;
}

// The bytes of w that are c, each as its high bit: exact, where the quicker
// test of word_bytes.h may also flag a byte after a match.
std::uint64_t BytesEqual(std::uint64_t w, char c) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t x = w ^ (kByteOnes * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

#ifdef TIVORAN_BYTE_SHUFFLES
// Eight bytes with a CR put before each of those marked (bit b marks byte
// b): the shuffle that gives them from the eight bytes followed by eight
// CRs, ending at the last of its sixteen bytes (the places before them are
// zero), and how many bytes they make.
struct Widening {
  alignas(16) std::uint8_t order[256][16];
  std::uint8_t length[256];
};

constexpr Widening MakeWidening() {
  Widening w{};
  for (int marked = 0; marked < 256; ++marked) {
    std::uint8_t bytes[16] = {};
    int length = 0;
    for (int b = 0; b < 8; ++b) {
      if ((marked >> b) & 1) bytes[length++] = 8;  // a CR
      bytes[length++] = static_cast<std::uint8_t>(b);
    }
    for (int k = 0; k < 16; ++k) w.order[marked][k] = k < 16 - length ? 0x80 : bytes[k - (16 - length)];
    w.length[marked] = static_cast<std::uint8_t>(length);
  }
  return w;
}

constexpr Widening kWidening = MakeWidening();

// Eight bytes (the low half of eight) widened as marked, stored so that
// they end at data + to, which moves down past them.
BYTE_SHUFFLES inline void PutWidened(char* data, std::size_t& to, __m128i eight, unsigned marked) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(data + to - 16),
                   _mm_shuffle_epi8(eight, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                               kWidening.order[marked]))));
  to -= kWidening.length[marked];
}

// The lone LFs of the thirty-two bytes below from widened in one step,
// eight bytes at a time by one shuffle each, while at least 32 lone LFs lie
// below them and in them (to - from). Each eight are stored as sixteen bytes
// that end where what is above them begins: the places below get bytes of
// no use, which the next store covers or which lie in bytes already read
// (the last store of a step reaches down 8 + the lone LFs of its upper 24
// bytes below the step's own bytes: the room the 32 lone LFs make). Moves
// from and to down past what it widened.
BYTE_SHUFFLES void WidenLoneLineFeedsShuffled(char* data, std::size_t& fromEnd,
                                              std::size_t& toStart) {
  const __m128i crs = _mm_set1_epi8('\r');
  std::size_t from = fromEnd;  // kept in registers, not through the references
  std::size_t to = toStart;
  while (from >= 33 && to - from >= 32) {
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from - 32));
    const auto lone =
        static_cast<unsigned>(_mm256_movemask_epi8(LoneLineFeedBytes(data + from - 32)));
    const __m128i upper = _mm256_extracti128_si256(here, 1);
    const __m128i lower = _mm256_castsi256_si128(here);
    PutWidened(data, to, _mm_unpackhi_epi64(upper, crs), lone >> 24);
    PutWidened(data, to, _mm_unpacklo_epi64(upper, crs), (lone >> 16) & 0xFF);
    PutWidened(data, to, _mm_unpackhi_epi64(lower, crs), (lone >> 8) & 0xFF);
    PutWidened(data, to, _mm_unpacklo_epi64(lower, crs), lone & 0xFF);
    from -= 32;
  }
  fromEnd = from;
  toStart = to;
}
#endif

// The text is the first size bytes of data, which has room for lone more:
// each piece between two lone LFs moves up by the lone LFs before it, and
// each lone LF becomes CR LF. The LFs are found eight bytes at a time from
// the end backwards, moving each piece as its LF is met: every byte moves
// once, and no list of the LFs is kept (on an LF file that list was fresh
// memory of a fifth of the text, a page fault for every 4 KiB of it).
// Nothing below the lowest LF met has moved yet, so the words still to be
// read and the byte before each LF are the text as it was.
void WidenLoneLineFeeds(char* data, std::size_t size, std::size_t lone) {
  std::size_t from = size;       // the bytes before it are not moved yet
  std::size_t to = size + lone;  // where the bytes moved so far begin
  auto move = [&](std::size_t lf) {
    const std::size_t piece = from - (lf + 1);
    to -= piece;
    std::memmove(data + to, data + lf + 1, piece);
    to -= 2;
    data[to] = '\r';
    data[to + 1] = '\n';
    from = lf;
  };
  auto widen = [&](std::size_t lf) {
    if (lf == 0 || data[lf - 1] != '\r') move(lf);
  };
#ifdef TIVORAN_BYTE_SHUFFLES
  if (HaveByteShuffles()) WidenLoneLineFeedsShuffled(data, from, to);
#endif
  std::size_t i = from;
#ifdef __SSE2__
  // Sixteen bytes a step, each compared with the byte before it, which
  // gives the lone LFs themselves.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i >= 17 && to != from; i -= 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i - 16));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i - 17));
    auto found = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(here, lf))));
    while (found != 0) {
      const int top = 31 - __builtin_clz(found);
      move(i - 16 + static_cast<std::size_t>(top));
      found &= ~(1u << top);
    }
  }
#endif
  for (; i >= 8 && to != from; i -= 8) {
    for (std::uint64_t lf = BytesEqual(LoadWord(data + i - 8), '\n'); lf != 0;) {
      const int top = 63 - __builtin_clzll(lf);
      widen(i - 8 + static_cast<std::size_t>(top) / 8);
      lf &= ~(std::uint64_t{1} << top);
    }
  }
  while (i-- > 0 && to != from) {
    if (data[i] == '\n') widen(i);
  }
}

}  // namespace

void EndLinesWithCrLf(SourceText& source) {
  const std::string_view text = source.text();
  const std::size_t size = text.size();
  const std::size_t lone = LoneLineFeeds(text);
  if (lone == 0) return;
  WidenLoneLineFeeds(source.block.Resize(size + lone), size, lone);
}

std::string UnreadFormatName(std::string_view text) {
  if (LooksBinary(text)) return "binary data";
  TextReader reader(text);
  std::string_view raw;
  for (int seen = 0; seen < kSniffLines && reader.Next(raw);) {
    const std::string_view line = Trimmed(raw);
    if (line.empty()) continue;
    if (seen++ == 0 && StartsWithNoCase(line, "WEBVTT")) return "WebVTT";
    if (StartsWithNoCase(line, "[Script Info]") || StartsWithNoCase(line, "[V4 Styles]") ||
        StartsWithNoCase(line, "[V4+ Styles]") || StartsWithNoCase(line, "Dialogue:")) {
      return "SSA/ASS";
    }
    if (StartsWithNoCase(line, "<!DOCTYPE html") || StartsWithNoCase(line, "<html")) {
      return "HTML";
    }
    if (IsSbvTimeLine(line)) return "SBV";
    if (Matches(line, "[9][9]")) return "MPL2";
    if (IsTmplayerLine(line)) return "TMPlayer";
    // The first time line of a format the program reads settles it.
    if (KindOfLine(line) != LineKind::Text) return {};
  }
  return {};
}

std::string UnreadFormatMessage(std::string_view name, std::string_view readNames) {
  std::string what;
  if (name == "binary data") {
    what = TR_NOOP("Messages", "binary data, not text");
  } else if (name == "HTML") {
    what = TR_NOOP("Messages", "an HTML page");
  } else {
    what = Compose(
        name == "WebVTT" ? TR_NOOP("Messages", "a %1 file") : TR_NOOP("Messages", "an %1 file"),
        {name});
  }
  return TR_NOOP("Messages", "Unknown source file !") + std::string("\r\n") +
         Compose(TR_NOOP("Messages", "The source is %1."), {what}) + "\r\n" +
         Compose(TR_NOOP("Messages", "Tivoran reads %1 files."), {readNames});
}

}  // namespace tivoran
