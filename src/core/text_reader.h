#pragma once
// Reads lines of text out of a file's bytes: a line ends at CR LF, at a lone
// CR or at a lone LF, so files written on any system read alike; a Ctrl-Z
// (26) ends the text; a last line without a line end is read like any other.
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/word_bytes.h"

namespace tivoran {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The position of the first byte below 32 from i on (n when none): line
// ends and control bytes are all below 32. Sixteen bytes a step, then eight;
// the lowest byte the word test flags is always one below 32 (a false flag
// can only follow a true one).
inline std::size_t FirstBelow32(const char* s, std::size_t i, std::size_t n) {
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

class TextReader {
 public:
  explicit TextReader(std::string_view data);
  // The next line, without its line end; false at the end of the text.
  // controlFree, when given, tells whether the line holds no byte below 32.
  // Inline: the loader asks for every line of the source.
  bool Next(std::string_view& line, bool* controlFree = nullptr) {
    if (pos_ >= data_.size()) return false;
    const char* const s = data_.data();
    const std::size_t n = data_.size();
    const std::size_t end = FirstBelow32(s, pos_, n);
    if (end + 1 < n && s[end] == '\r' && s[end + 1] == '\n') {
      // The usual line: no control byte, ended by CR LF.
      if (controlFree) *controlFree = true;
      line = std::string_view(s + pos_, end - pos_);
      pos_ = end + 2;
      return true;
    }
    return NextFrom(end, line, controlFree);
  }
  // The text began with a UTF-8 byte-order mark, which was set aside.
  bool HadBom() const { return bom_; }

 private:
  // Next, the first byte below 32 being at end.
  bool NextFrom(std::size_t end, std::string_view& line, bool* controlFree);

  std::string_view data_;
  std::size_t pos_ = 0;
  bool bom_ = false;
};

}  // namespace tivoran
