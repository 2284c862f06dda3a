#include "core/text_encoding.h"

#include <iconv.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/byte_shuffles.h"
#include "core/utf16_shuffles.h"
#include "core/word_bytes.h"
#include "platform/failure.h"

namespace tivoran {

namespace {

const char* IconvName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Utf16Be:
      return "UTF-16BE";
    case TextEncoding::Utf32Le:
      return "UTF-32LE";
    case TextEncoding::Utf32Be:
      return "UTF-32BE";
    case TextEncoding::Bytes:
      break;
  }
  return "";
}

std::size_t UnitSize(TextEncoding encoding) {
  return encoding == TextEncoding::Utf32Le || encoding == TextEncoding::Utf32Be ? 4 : 2;
}

bool BigEndian(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16Be || encoding == TextEncoding::Utf32Be;
}

// Output written straight into memory that has room for all of it.
class RawSink {
 public:
  explicit RawSink(char* at) : at_(at) {}
  char* Room(std::size_t) { return at_; }
  void Advance(std::size_t n) { at_ += n; }
  void Put(char c) { *at_++ = c; }
  void Flush() {}
  char* at() const { return at_; }

 private:
  char* at_;
};

// One converter for each direction and encoding, opened the first time it
// is needed and kept: the conversions below use it only for bytes that are
// no well-formed text, whose replacement it decides.
iconv_t Converter(const char* to, const char* from, TextEncoding encoding, bool decoding) {
  static thread_local iconv_t open[2][5] = {};
  iconv_t& cd = open[decoding ? 1 : 0][static_cast<int>(encoding)];
  if (!cd) {
    cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      cd = nullptr;
      throw Failure(std::string("The text cannot be converted from ") + from + " to " + to);
    }
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  return cd;
}

// The data converted with iconv into sink; a sequence that cannot be
// converted is skipped (skip bytes) and replaced by the replacement bytes.
// The names with an explicit byte order make iconv neither add nor drop a
// byte-order mark: it passes through as the character U+FEFF.
template <class Out>
void Convert(Out& sink, std::string_view data, iconv_t cd, std::size_t skip,
             std::string_view replacement) {
  char* in = const_cast<char*>(data.data());
  std::size_t inLeft = data.size();
  while (inLeft > 0) {
    sink.Flush();
    char* const start = sink.Room(0);
    char* put = start;
    std::size_t room = 16384;
    const std::size_t done = iconv(cd, &in, &inLeft, &put, &room);
    sink.Advance(static_cast<std::size_t>(put - start));
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An invalid or cut-off sequence.
    const std::size_t n = inLeft < skip ? inLeft : skip;
    in += n;
    inLeft -= n;
    for (char c : replacement) sink.Put(c);
  }
}

template <class Out>
void PutUtf8(Out& sink, std::uint32_t cp) {
  char* p = sink.Room(4);
  if (cp < 0x80) {
    p[0] = static_cast<char>(cp);
    sink.Advance(1);
  } else if (cp < 0x800) {
    p[0] = static_cast<char>(0xC0 | (cp >> 6));
    p[1] = static_cast<char>(0x80 | (cp & 0x3F));
    sink.Advance(2);
  } else if (cp < 0x10000) {
    p[0] = static_cast<char>(0xE0 | (cp >> 12));
    p[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    p[2] = static_cast<char>(0x80 | (cp & 0x3F));
    sink.Advance(3);
  } else {
    p[0] = static_cast<char>(0xF0 | (cp >> 18));
    p[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    p[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    p[3] = static_cast<char>(0x80 | (cp & 0x3F));
    sink.Advance(4);
  }
}

void PutUnit(char* p, std::uint32_t unit, std::size_t size, bool big) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t shift = 8 * (big ? size - 1 - i : i);
    p[i] = static_cast<char>((unit >> shift) & 0xFF);
  }
}

template <class Out>
void PutEncoded(Out& sink, std::uint32_t cp, std::size_t unit, bool big) {
  char* p = sink.Room(4);
  if (unit == 4) {
    PutUnit(p, cp, 4, big);
    sink.Advance(4);
  } else if (cp < 0x10000) {
    PutUnit(p, cp, 2, big);
    sink.Advance(2);
  } else {
    cp -= 0x10000;
    PutUnit(p, 0xD800 | (cp >> 10), 2, big);
    PutUnit(p + 2, 0xDC00 | (cp & 0x3FF), 2, big);
    sink.Advance(4);
  }
}

// The well-formed UTF-8 sequence at s[0] (n bytes left, s[0] >= 0x80): its
// code point and length; length 0 when it is not well-formed.
std::size_t ReadUtf8(const unsigned char* s, std::size_t n, std::uint32_t& cp) {
  const unsigned char b = s[0];
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    cp = b & 0x0F;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    cp = b & 0x07;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (n < length || s[1] < low || s[1] > high) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  return length;
}

std::uint32_t ReadUnit(const unsigned char* s, std::size_t size, bool big) {
  std::uint32_t unit = 0;
  for (std::size_t i = 0; i < size; ++i)
    unit |= std::uint32_t{s[i]} << (8 * (big ? size - 1 - i : i));
  return unit;
}

// The code point of the well-formed unit (or surrogate pair) at s[0], and
// how many bytes it takes; 0 when it is not well-formed or cut off.
std::size_t ReadUnits(const unsigned char* s, std::size_t n, std::size_t size, bool big,
                      std::uint32_t& cp) {
  if (n < size) return 0;
  cp = ReadUnit(s, size, big);
  if (size == 4) return cp < 0xD800 || (cp >= 0xE000 && cp <= 0x10FFFF) ? 4 : 0;
  if (cp < 0xD800 || cp >= 0xE000) return 2;
  if (cp >= 0xDC00 || n < 4) return 0;
  const std::uint32_t low = ReadUnit(s + 2, 2, big);
  if (low < 0xDC00 || low >= 0xE000) return 0;
  cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  return 4;
}

#ifdef __SSE2__
// UTF-16 into UTF-8 eight units a step from i, while they hold no surrogate
// (a pair, or a lone one, goes the unit-by-unit way): ASCII packed at once,
// other units one by one. Gives where it stopped.
template <bool kBig>
std::size_t DecodeUtf16Blocks(const unsigned char* s, std::size_t n, std::size_t i, RawSink& sink) {
  const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  const __m128i zero = _mm_setzero_si128();
  char* o = sink.at();
  for (; n - i >= 16; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (kBig) x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(x, notAscii), zero)) == 0xFFFF) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(x, x));
      o += 8;
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(x, surrogateBits), surrogate)) != 0) break;
    alignas(16) std::uint16_t units[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(units), x);
    for (const std::uint32_t u : units) {
      if (u < 0x80) {
        *o++ = static_cast<char>(u);
      } else if (u < 0x800) {
        o[0] = static_cast<char>(0xC0 | (u >> 6));
        o[1] = static_cast<char>(0x80 | (u & 0x3F));
        o += 2;
      } else {
        o[0] = static_cast<char>(0xE0 | (u >> 12));
        o[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        o[2] = static_cast<char>(0x80 | (u & 0x3F));
        o += 3;
      }
    }
  }
  sink.Advance(static_cast<std::size_t>(o - sink.at()));
  return i;
}
#endif

}  // namespace

TextEncoding DetectEncoding(std::string_view data) {
  using namespace std::string_view_literals;
  if (data.substr(0, 4) == "\xFF\xFE\0\0"sv) return TextEncoding::Utf32Le;
  if (data.substr(0, 4) == "\0\0\xFE\xFF"sv) return TextEncoding::Utf32Be;
  if (data.substr(0, 2) == "\xFF\xFE"sv) return TextEncoding::Utf16Le;
  if (data.substr(0, 2) == "\xFE\xFF"sv) return TextEncoding::Utf16Be;
  // Subtitle text is mostly ASCII: in UTF-16 most pairs hold one NUL, always
  // in the same half; 8-bit text holds none, and binary data holds them in
  // both halves.
  const std::size_t pairs = (data.size() < 4096 ? data.size() : 4096) / 2;
  if (pairs < 2) return TextEncoding::Bytes;
  std::size_t first = 0;
  std::size_t second = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    if (data[2 * i] == '\0') ++first;
    if (data[2 * i + 1] == '\0') ++second;
  }
  if (second * 2 >= pairs && first * 20 < pairs) return TextEncoding::Utf16Le;
  if (first * 2 >= pairs && second * 20 < pairs) return TextEncoding::Utf16Be;
  return TextEncoding::Bytes;
}

// Both directions convert well-formed text themselves (UTF-16 a block of
// sixteen bytes at a time, ASCII eight bytes at a time otherwise), and leave
// to iconv only what is not well-formed, from there up to
// the next ASCII character: iconv decides how that is replaced, and ASCII
// always begins a fresh character for it, so the result is the one iconv
// gives for the whole text at once.
std::size_t DecodedRoom(std::size_t size) { return size / 2 * 3 + 4; }

std::size_t DecodeInto(std::string_view data, TextEncoding encoding, char* out) {
  if (encoding == TextEncoding::Bytes) {
    if (!data.empty()) std::memcpy(out, data.data(), data.size());
    return data.size();
  }
  // Each unit makes at most three bytes (a pair of units four), and so
  // does a unit cut off at the end: DecodedRoom holds it all.
  RawSink sink(out);
  const std::size_t size = UnitSize(encoding);
  const bool big = BigEndian(encoding);
  const auto* s = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  // The bits that are 0 in eight bytes of units below 0x80, read as a
  // little-endian word (as on the machines the program is built for).
  const std::uint64_t notAscii = size == 2 ? (big ? 0x80FF80FF80FF80FFull : 0xFF80FF80FF80FF80ull)
                                           : (big ? 0x80FFFFFF80FFFFFFull : 0xFFFFFF80FFFFFF80ull);
  const bool shuffles = HaveByteShuffles();
  std::size_t i = 0;
  while (i < n) {
    if (size == 2 && shuffles) {
      char* o = sink.at();
      i = DecodeUtf16Shuffled(s, n, i, o, big);
      sink.Advance(static_cast<std::size_t>(o - sink.at()));
    }
#ifdef __SSE2__
    else if (size == 2) {
      i = big ? DecodeUtf16Blocks<true>(s, n, i, sink) : DecodeUtf16Blocks<false>(s, n, i, sink);
    }
#endif
    while (n - i >= 8 && (LoadWord(data.data() + i) & notAscii) == 0) {
      char* p = sink.Room(4);
      for (std::size_t k = 0; k < 8 / size; ++k)
        p[k] = static_cast<char>(s[i + k * size + (big ? size - 1 : 0)]);
      sink.Advance(8 / size);
      i += 8;
    }
    if (i >= n) break;
    std::uint32_t cp = 0;
    const std::size_t used = ReadUnits(s + i, n - i, size, big, cp);
    if (used > 0) {
      PutUtf8(sink, cp);
      i += used;
      continue;
    }
    std::size_t end = i + size;
    while (end + size <= n && ReadUnit(s + end, size, big) >= 0x80) end += size;
    if (end + size > n) end = n;  // a cut-off unit at the end goes along
    Convert(sink, data.substr(i, end - i), Converter("UTF-8", IconvName(encoding), encoding, true),
            size, "\xEF\xBF\xBD");
    i = end;
  }
  return static_cast<std::size_t>(sink.at() - out);
}

std::size_t DecodablePart(std::string_view data, TextEncoding encoding) {
  if (encoding == TextEncoding::Bytes) return data.size();
  const std::size_t size = UnitSize(encoding);
  const bool big = BigEndian(encoding);
  const auto* s = reinterpret_cast<const unsigned char*>(data.data());
  for (std::size_t end = data.size() / size * size; end >= size; end -= size) {
    if (ReadUnit(s + end - size, size, big) < 0x80) return end;
  }
  return 0;
}

std::string DecodeToUtf8(std::string_view data, TextEncoding encoding) {
  std::string out(DecodedRoom(data.size()), '\0');
  out.resize(DecodeInto(data, encoding, out.data()));
  return out;
}

namespace {

#ifdef __SSE2__
// Characters of UTF-8 into UTF-16 at o from i, one at a time (or eight ASCII
// ones), until stop is passed or a character is neither ASCII nor
// well-formed of two or three bytes (which the general way then takes).
// Gives where it stopped.
template <bool kBig>
std::size_t EncodeUtf16Run(const unsigned char* s, std::size_t n, std::size_t i, std::size_t stop,
                           char*& out) {
  char* o = out;
  // One store of two bytes, in the order of the machines SSE2 runs on.
  auto put = [&o](std::uint32_t unit) {
    const auto bytes = static_cast<std::uint16_t>(kBig ? ((unit & 0xFF) << 8) | (unit >> 8) : unit);
    std::memcpy(o, &bytes, sizeof bytes);
    o += 2;
  };
  const __m128i zero = _mm_setzero_si128();
  while (i < stop) {
    const std::uint32_t b0 = s[i];
    if (b0 < 0x80) {
      // A word of eight ASCII bytes between the accents widened at once.
      if (n - i >= 8 && (LoadWord(reinterpret_cast<const char*>(s + i)) & kByteHighs) == 0) {
        const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                         kBig ? _mm_unpacklo_epi8(zero, x) : _mm_unpacklo_epi8(x, zero));
        o += 16;
        i += 8;
        continue;
      }
      put(b0);
      ++i;
      continue;
    }
    if (n - i < 3) break;
    const std::uint32_t b1 = s[i + 1];
    if ((b1 & 0xC0) != 0x80) break;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      put(((b0 & 0x1F) << 6) | (b1 & 0x3F));
      i += 2;
      continue;
    }
    const std::uint32_t b2 = s[i + 2];
    const std::uint32_t cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
    // Overlong forms and surrogates are no text.
    if ((b0 & 0xF0) != 0xE0 || (b2 & 0xC0) != 0x80 || cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) {
      break;
    }
    put(cp);
    i += 3;
  }
  out = o;
  return i;
}

// UTF-8 into UTF-16 at o from i: sixteen ASCII bytes a step where they are,
// and text with an accent every few letters a character at a time, sixteen
// bytes on, before sixteen ASCII bytes are looked for again. Gives where it
// stopped: the end, or a character the character-by-character way takes.
// The output pointer is a local one, which the stores through it cannot
// change, so it stays in a register.
template <bool kBig>
std::size_t EncodeUtf16Steps(const unsigned char* s, std::size_t n, std::size_t i, char*& out) {
  const __m128i zero = _mm_setzero_si128();
  char* o = out;
  for (;;) {
    while (n - i >= 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      if (_mm_movemask_epi8(x) != 0) break;
      auto* p = reinterpret_cast<__m128i*>(o);
      _mm_storeu_si128(p, kBig ? _mm_unpacklo_epi8(zero, x) : _mm_unpacklo_epi8(x, zero));
      _mm_storeu_si128(p + 1, kBig ? _mm_unpackhi_epi8(zero, x) : _mm_unpackhi_epi8(x, zero));
      o += 32;
      i += 16;
    }
    const std::size_t stop = n - i < 16 ? n : i + 16;
    i = EncodeUtf16Run<kBig>(s, n, i, stop, o);
    if (i < stop || i >= n) break;
  }
  out = o;
  return i;
}
#endif

}  // namespace

std::size_t EncodedRoom(std::size_t size, TextEncoding encoding) {
  // A byte of UTF-8 makes at most one unit (a character of four bytes a
  // pair of them), and so does a byte that is no text.
  return encoding == TextEncoding::Bytes ? size : size * UnitSize(encoding);
}

std::size_t EncodeInto(std::string_view text, TextEncoding encoding, char* out) {
  if (encoding == TextEncoding::Bytes) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return text.size();
  }
  static constexpr std::string_view kReplacement[] = {{},
                                                      std::string_view("\xFD\xFF", 2),
                                                      std::string_view("\xFF\xFD", 2),
                                                      std::string_view("\xFD\xFF\0\0", 4),
                                                      std::string_view("\0\0\xFF\xFD", 4)};
  const std::size_t size = UnitSize(encoding);
  const bool big = BigEndian(encoding);
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  char* o = out;
  std::size_t i = 0;
  const bool shuffles = HaveByteShuffles();
  while (i < n) {
#ifdef __SSE2__
    if (size == 2 && shuffles) {
      // The shuffled steps stop at a step they cannot take: that one goes
      // the plain way before they go on.
      i = EncodeUtf16Shuffled(s, n, i, o, big);
      const std::size_t stop = n - i < 16 ? n : i + 16;
      i = big ? EncodeUtf16Run<true>(s, n, i, stop, o) : EncodeUtf16Run<false>(s, n, i, stop, o);
      if (i >= n) break;
      if (i >= stop) continue;
    } else if (size == 2) {
      i = big ? EncodeUtf16Steps<true>(s, n, i, o) : EncodeUtf16Steps<false>(s, n, i, o);
      if (i >= n) break;
    }
#endif
    while (n - i >= 8 && (LoadWord(text.data() + i) & kByteHighs) == 0) {
      std::memset(o, 0, 8 * size);
      for (std::size_t k = 0; k < 8; ++k)
        o[k * size + (big ? size - 1 : 0)] = static_cast<char>(s[i + k]);
      o += 8 * size;
      i += 8;
    }
    if (i >= n) break;
    if (s[i] < 0x80) {
      PutUnit(o, s[i], size, big);
      o += size;
      ++i;
      continue;
    }
    RawSink sink(o);
    std::uint32_t cp = 0;
    if (const std::size_t used = ReadUtf8(s + i, n - i, cp); used > 0) {
      PutEncoded(sink, cp, size, big);
      i += used;
    } else {
      std::size_t end = i + 1;
      while (end < n && s[end] >= 0x80) ++end;
      Convert(sink, text.substr(i, end - i),
              Converter(IconvName(encoding), "UTF-8", encoding, false), 1,
              kReplacement[static_cast<int>(encoding)]);
      i = end;
    }
    o = sink.at();
  }
  return static_cast<std::size_t>(o - out);
}

bool EndsWithWholeCharacter(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  if (n == 0 || s[n - 1] < 0x80) return true;
  std::size_t lead = n - 1;
  while (lead > 0 && n - lead < 4 && (s[lead] & 0xC0) == 0x80) --lead;
  std::uint32_t cp = 0;
  return ReadUtf8(s + lead, n - lead, cp) == n - lead;
}

void AppendEncoded(std::string& out, std::string_view text, TextEncoding encoding) {
  const std::size_t old = out.size();
  out.resize(old + EncodedRoom(text.size(), encoding));
  out.resize(old + EncodeInto(text, encoding, out.data() + old));
}

std::string EncodeFromUtf8(std::string_view text, TextEncoding encoding) {
  std::string out;
  AppendEncoded(out, text, encoding);
  return out;
}

}  // namespace tivoran
