#include "core/text_reader.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstdint>

#include "core/word_bytes.h"

namespace tivoran {

namespace {

// The position of the first byte below 32 from i on (n when none): line
// ends and control bytes are all below 32. Sixteen bytes a step, then eight;
// the lowest byte the word test flags is always one below 32 (a false flag
// can only follow a true one).
std::size_t FirstBelow32(const char* s, std::size_t i, std::size_t n) {
#ifdef __SSE2__
  const __m128i highest = _mm_set1_epi8(31);
  for (; n - i >= 16; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const int below = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, highest), x));
    if (below != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(below)));
  }
#endif
  for (; n - i >= 8; i += 8) {
    if (const std::uint64_t below = HasByteBelow(LoadWord(s + i), 32); below != 0) {
      return i + static_cast<std::size_t>(__builtin_ctzll(below)) / 8;
    }
  }
  while (i < n && static_cast<unsigned char>(s[i]) >= 32) ++i;
  return i;
}

}  // namespace

TextReader::TextReader(std::string_view data) : data_(data) {
  if (data_.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    bom_ = true;
    pos_ = kUtf8Bom.size();
  }
}

bool TextReader::Next(std::string_view& line, bool* controlFree) {
  if (pos_ >= data_.size()) return false;
  const char* const s = data_.data();
  const std::size_t n = data_.size();
  std::size_t end = FirstBelow32(s, pos_, n);
  bool clean = true;
  // A control byte other than a line end is part of the line, except a
  // Ctrl-Z: nothing after it is text.
  while (end < n && s[end] != '\r' && s[end] != '\n') {
    if (s[end] == '\x1a') {
      data_ = data_.substr(0, end);
      if (end == pos_) return false;
      break;
    }
    clean = false;
    end = FirstBelow32(s, end + 1, n);
  }
  if (controlFree) *controlFree = clean;
  line = std::string_view(s + pos_, end - pos_);
  pos_ = end;
  if (pos_ >= data_.size()) return true;
  if (s[pos_] == '\r' && pos_ + 1 < data_.size() && s[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  return true;
}

}  // namespace tivoran
