#include "core/utf16_shuffles.h"

#include <cstdint>

#include "core/byte_shuffles.h"

// The steps are AVX2's: its three-operand forms spare the copies that
// SSE's two-operand ones need, and SSE4.1's blends come with it.

namespace tivoran {

#ifndef TIVORAN_BYTE_SHUFFLES

std::size_t DecodeUtf16Shuffled(const unsigned char*, std::size_t, std::size_t i, char*&, bool) {
  return i;
}
std::size_t EncodeUtf16Shuffled(const unsigned char*, std::size_t, std::size_t i, char*&, bool) {
  return i;
}

#else

namespace {

// The shuffles that put characters in place, worked out once for every
// pattern of a step.
struct Shuffles {
  // UTF-8 from four units, each spread over four bytes (its first, second
  // and third byte of UTF-8): by which of them are ASCII (bit 2k for unit
  // k) and which take two bytes or fewer (bit 2k + 1), the bytes to keep,
  // in order.
  alignas(16) std::uint8_t utf8[256][16];
  std::uint8_t utf8Length[256];
  // The units kept of eight (bit k keeps unit k), gathered to the front.
  alignas(16) std::uint8_t units[256][16];
  std::uint8_t unitCount[256];
};

constexpr Shuffles MakeShuffles() {
  Shuffles t{};
  for (int pattern = 0; pattern < 256; ++pattern) {
    int put = 0;
    for (int k = 0; k < 4; ++k) {
      const int length = (pattern >> (2 * k)) & 1 ? 1 : (pattern >> (2 * k + 1)) & 1 ? 2 : 3;
      for (int b = 0; b < length; ++b) t.utf8[pattern][put++] = static_cast<std::uint8_t>(4 * k + b);
    }
    t.utf8Length[pattern] = static_cast<std::uint8_t>(put);
    for (int rest = put; rest < 16; ++rest) t.utf8[pattern][rest] = 0x80;

    int count = 0;
    for (int k = 0; k < 8; ++k) {
      if (((pattern >> k) & 1) == 0) continue;
      t.units[pattern][2 * count] = static_cast<std::uint8_t>(2 * k);
      t.units[pattern][2 * count + 1] = static_cast<std::uint8_t>(2 * k + 1);
      ++count;
    }
    t.unitCount[pattern] = static_cast<std::uint8_t>(count);
    for (int rest = 2 * count; rest < 16; ++rest) t.units[pattern][rest] = 0x80;
  }
  return t;
}

constexpr Shuffles kShuffles = MakeShuffles();

// The two rows of a shuffle table, one for each 128-bit half of a step
// (AVX2 shuffles each half on its own).
BYTE_SHUFFLES inline __m256i Rows(const std::uint8_t* low, const std::uint8_t* high) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(low))),
      _mm_load_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

BYTE_SHUFFLES inline void Store(char* o, __m128i x) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), x);
}

BYTE_SHUFFLES inline __m256i Set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
BYTE_SHUFFLES inline __m256i Set8(int v) { return _mm256_set1_epi8(static_cast<char>(v)); }

// Sixteen units, none a surrogate, as UTF-8 at o: every unit's bytes worked
// out as if it took one, two or three, then those it takes kept. Gives the
// end of what was written; each of the four stores writes sixteen bytes.
BYTE_SHUFFLES inline char* PutUnitsAsUtf8(__m256i x, char* o) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ascii = _mm256_cmpeq_epi16(_mm256_and_si256(x, Set16(0xFF80)), zero);
  const __m256i two = _mm256_cmpeq_epi16(_mm256_and_si256(x, Set16(0xF800)), zero);
  const __m256i sixes = _mm256_srli_epi16(x, 6);
  const __m256i lead2 = _mm256_or_si256(sixes, Set16(0xC0));
  const __m256i lead3 = _mm256_or_si256(_mm256_srli_epi16(x, 12), Set16(0xE0));
  const __m256i middle = _mm256_or_si256(_mm256_and_si256(sixes, Set16(0x3F)), Set16(0x80));
  const __m256i last = _mm256_or_si256(_mm256_and_si256(x, Set16(0x3F)), Set16(0x80));
  const __m256i first = _mm256_blendv_epi8(_mm256_blendv_epi8(lead3, lead2, two), x, ascii);
  const __m256i second = _mm256_blendv_epi8(middle, last, two);
  const __m256i firstTwo = _mm256_or_si256(first, _mm256_slli_epi16(second, 8));
  // Two bits a unit, in order: whether it is ASCII (its low byte's mask),
  // whether it takes two bytes or fewer (its high byte's); a byte a group
  // of four.
  const unsigned kinds = static_cast<unsigned>(
      _mm256_movemask_epi8(_mm256_blendv_epi8(ascii, two, Set16(0xFF00))));
  const unsigned g0 = kinds & 0xFF, g1 = (kinds >> 8) & 0xFF, g2 = (kinds >> 16) & 0xFF,
                 g3 = kinds >> 24;
  // Units 0-3 and 8-11, then 4-7 and 12-15, each spread over four bytes.
  const __m256i front = _mm256_shuffle_epi8(_mm256_unpacklo_epi16(firstTwo, last),
                                            Rows(kShuffles.utf8[g0], kShuffles.utf8[g2]));
  const __m256i back = _mm256_shuffle_epi8(_mm256_unpackhi_epi16(firstTwo, last),
                                           Rows(kShuffles.utf8[g1], kShuffles.utf8[g3]));
  Store(o, _mm256_castsi256_si128(front));
  o += kShuffles.utf8Length[g0];
  Store(o, _mm256_castsi256_si128(back));
  o += kShuffles.utf8Length[g1];
  Store(o, _mm256_extracti128_si256(front, 1));
  o += kShuffles.utf8Length[g2];
  Store(o, _mm256_extracti128_si256(back, 1));
  return o + kShuffles.utf8Length[g3];
}

template <bool kBig>
BYTE_SHUFFLES std::size_t DecodeSteps(const unsigned char* s, std::size_t n, std::size_t i, char*& out) {
  const __m256i swap = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 1, 0,
                                        3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
  char* o = out;
  for (; n - i >= 32; i += 32) {
    __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    if (kBig) x = _mm256_shuffle_epi8(x, swap);
    if (_mm256_testz_si256(x, Set16(0xFF80))) {
      // Each half packs its own eight units: the two halves' first
      // quarters brought together.
      const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(x, x), 0x08);
      Store(o, _mm256_castsi256_si128(packed));
      o += 16;
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_and_si256(x, Set16(0xF800)),
                                                Set16(0xD800))) != 0) {
      break;
    }
    o = PutUnitsAsUtf8(x, o);
  }
  out = o;
  return i;
}

// Thirty-two bytes of UTF-8 at p (and two after them, read but not taken),
// not all ASCII: the characters that begin in them before the last that
// does, as UTF-16 at out, when every one of them is ASCII or well formed of
// two or three bytes. Gives how many bytes they take, or 0 (nothing
// written) when the step holds anything else. Each of the four stores
// writes sixteen bytes.
template <bool kBig>
BYTE_SHUFFLES std::size_t PutUtf8AsUnits(const unsigned char* p, __m256i x, char*& out) {
  // What each byte is, told by its high four bits: bit 7 a lead of three
  // bytes, bit 6 of two, bit 5 a continuation, bit 4 a lead of four or more
  // bytes; none an ASCII character. The 16-bit shifts that bring each bit
  // to the top carry bits across bytes below it, which movemask ignores.
  const __m256i zero = _mm256_setzero_si256();
  const __m256i kinds = _mm256_shuffle_epi8(
      _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x20, 0x20, 0x20, 0x40, 0x40,
                       static_cast<char>(0x80), 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x20, 0x20,
                       0x20, 0x40, 0x40, static_cast<char>(0x80), 0x10),
      _mm256_and_si256(_mm256_srli_epi16(x, 4), Set8(0x0F)));
  const std::uint64_t lead3 = static_cast<std::uint32_t>(_mm256_movemask_epi8(kinds));
  const std::uint64_t lead2 =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(kinds, 1)));
  const std::uint64_t continuing =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(kinds, 2)));
  const std::uint64_t lead4 =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(kinds, 3)));

  // The step ends at the last character to begin at 1 to 31, so that every
  // character before it can be read whole from the thirty-two bytes.
  const std::uint64_t starts = ~continuing & 0xFFFFFFFF;
  const std::uint64_t ends = starts & 0xFFFFFFFE;
  if ((starts & 1) == 0 || ends == 0) return 0;
  const unsigned taken = 63 - static_cast<unsigned>(__builtin_clzll(ends));
  const std::uint64_t within = (std::uint64_t{1} << taken) - 1;
  const std::uint64_t followers = (((lead2 | lead3) & within) << 1) | ((lead3 & within) << 2);
  if (followers != (continuing & within) || (lead4 & within) != 0) return 0;

  // Every place's unit as if a character began there, its low and its high
  // byte apart (again the 16-bit shifts carry bits across bytes, which the
  // masks drop): 110aaaaa 10bbbbbb is 00000aaa aabbbbbb, 1110cccc 10dddddd
  // 10eeeeee is ccccdddd ddeeeeee. Blends choose by the top bit: of kinds
  // for a lead of three bytes, of x for any byte but ASCII.
  const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
  const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2));
  const __m256i lowFrom = _mm256_blendv_epi8(x, next, kinds);
  const __m256i lowLast = _mm256_blendv_epi8(next, after, kinds);
  const __m256i low = _mm256_blendv_epi8(
      x,
      _mm256_or_si256(_mm256_and_si256(lowLast, Set8(0x3F)),
                      _mm256_and_si256(_mm256_slli_epi16(lowFrom, 6), Set8(0xC0))),
      x);
  const __m256i high2 = _mm256_and_si256(_mm256_srli_epi16(x, 2), Set8(0x07));
  const __m256i high3 = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(x, 4), Set8(0xF0)),
                                        _mm256_and_si256(_mm256_srli_epi16(next, 2), Set8(0x0F)));
  const __m256i high = _mm256_blendv_epi8(zero, _mm256_blendv_epi8(high2, high3, kinds), x);

  // Overlong forms (a unit of three bytes below 0x800, of two below 0x80:
  // leads C0 and C1) and surrogates (units D800-DFFF) are no text.
  const __m256i high3Top = _mm256_and_si256(high, Set8(0xF8));
  const std::uint64_t bad3 = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(
      _mm256_cmpeq_epi8(high3Top, zero), _mm256_cmpeq_epi8(high3Top, Set8(0xD8)))));
  const std::uint64_t bad2 = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(x, Set8(0x1E)), zero)));
  if ((((bad3 & lead3) | (bad2 & lead2)) & within) != 0) return 0;

  // Little-endian units put the low byte first, big-endian ones the high;
  // those that do begin a character are kept, gathered to the front. Each
  // half interleaves its own bytes: units 0-7 and 16-23, then 8-15 and
  // 24-31.
  const __m256i first = kBig ? high : low;
  const __m256i second = kBig ? low : high;
  const std::uint64_t kept = starts & within;
  const unsigned k0 = kept & 0xFF, k1 = (kept >> 8) & 0xFF, k2 = (kept >> 16) & 0xFF,
                 k3 = (kept >> 24) & 0xFF;
  const __m256i front = _mm256_shuffle_epi8(_mm256_unpacklo_epi8(first, second),
                                            Rows(kShuffles.units[k0], kShuffles.units[k2]));
  const __m256i back = _mm256_shuffle_epi8(_mm256_unpackhi_epi8(first, second),
                                           Rows(kShuffles.units[k1], kShuffles.units[k3]));
  char* o = out;
  Store(o, _mm256_castsi256_si128(front));
  o += 2 * kShuffles.unitCount[k0];
  Store(o, _mm256_castsi256_si128(back));
  o += 2 * kShuffles.unitCount[k1];
  Store(o, _mm256_extracti128_si256(front, 1));
  o += 2 * kShuffles.unitCount[k2];
  Store(o, _mm256_extracti128_si256(back, 1));
  out = o + 2 * kShuffles.unitCount[k3];
  return taken;
}

template <bool kBig>
BYTE_SHUFFLES std::size_t EncodeSteps(const unsigned char* s, std::size_t n, std::size_t i, char*& out) {
  char* o = out;
  while (n - i >= 34) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    if (_mm256_movemask_epi8(x) == 0) {
      const __m256i front = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(x));
      const __m256i back = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(x, 1));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(o),
                          kBig ? _mm256_slli_epi16(front, 8) : front);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + 32),
                          kBig ? _mm256_slli_epi16(back, 8) : back);
      o += 64;
      i += 32;
      continue;
    }
    const std::size_t taken = PutUtf8AsUnits<kBig>(s + i, x, o);
    if (taken == 0) break;
    i += taken;
  }
  out = o;
  return i;
}

}  // namespace

std::size_t DecodeUtf16Shuffled(const unsigned char* s, std::size_t n, std::size_t i, char*& out,
                                bool big) {
  return big ? DecodeSteps<true>(s, n, i, out) : DecodeSteps<false>(s, n, i, out);
}

std::size_t EncodeUtf16Shuffled(const unsigned char* s, std::size_t n, std::size_t i, char*& out,
                                bool big) {
  return big ? EncodeSteps<true>(s, n, i, out) : EncodeSteps<false>(s, n, i, out);
}

#endif

}  // namespace tivoran
