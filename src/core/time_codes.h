#pragma once
// Times are whole centiseconds in 32-bit integers (one hour is 360000).
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dialogue.h"

namespace tivoran {

// The largest integer not above x, where x stands for a decimal computation
// (a value within binary rounding error below a whole number counts as that
// number). A value outside the 32-bit range (or not a number) throws Failure
// instead of being undefined.
int FloorInt(double x);
// h:m:s.c with each field padded to two digits; negative times put the sign
// in the hours (-50 gives -1:59:59.50), 100 hours give three hour digits.
std::string FormatTime(int t);
// The same, added to the end of out.
void AppendFormatTime(std::string& out, int t);
// Times from 0 to under 100 hours have two digits in every field: these are
// written at fixed places, without the general path.
inline bool IsClockTime(int t) { return t >= 0 && t < 100 * 360000; }
// "00" to "99": two digits written at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324"
    "25262728293031323334353637383940414243444546474849"
    "50515253545556575859606162636465666768697071727374"
    "75767778798081828384858687888990919293949596979899";
// Such a time as "hh:mm:ss", point and the two centisecond digits (11 bytes)
// at out; returns the place after them. Inline: every road writes two a
// subtitle.
inline char* PutClockTime(char* out, int t, char point) {
  const unsigned time = static_cast<unsigned>(t);
  const unsigned h = time / 360000;
  const unsigned m = time / 6000 % 60;
  const unsigned s = time / 100 % 60;
  std::memcpy(out, kDigitPairs + 2 * h, 2);
  out[2] = ':';
  std::memcpy(out + 3, kDigitPairs + 2 * m, 2);
  out[5] = ':';
  std::memcpy(out + 6, kDigitPairs + 2 * s, 2);
  out[8] = point;
  std::memcpy(out + 9, kDigitPairs + 2 * (time % 100), 2);
  return out + 11;
}
// A SubRip time added to the end of out: the time t in centiseconds as
// FormatTime writes it with a ',' before the centiseconds, then the digit of
// the milliseconds.
void AppendSrtTime(std::string& out, int t, int millisecondDigit);
// The bytes of w (a word of digit values, each below 10 if it was a digit)
// that were no digit, as their top bits: adding 0x76 leaves a digit's top
// bit clear, and any other byte sets a top bit somewhere (a carry out of it
// changes only bytes above, where the answer is no already).
constexpr std::uint64_t NotDigitBits(std::uint64_t w) {
  return ((w + 0x7676767676767676ULL) | w) & 0x8080808080808080ULL;
}

// The places of the digits in a word "hh:mm:ss" read first byte lowest.
inline constexpr std::uint64_t kClockDigits = 0xFFFF00FFFF00FFFFULL;
// The digit values of such a word (its colons' bytes cleared), each below
// 10 where a digit stands.
constexpr std::uint64_t ClockDigitValues(std::uint64_t clock) {
  return (clock ^ 0x3030303030303030ULL) & kClockDigits;
}
// Whether such a word has its colons in their places.
constexpr bool HasClockColons(std::uint64_t clock) {
  return (clock & ~kClockDigits) == 0x00003A00003A0000ULL;
}

// "hh:mm:ss" in the 8 bytes at p, as two digits to every field: the
// seconds of the day, or -1 for any other text. Read as one word, every
// digit tested at once: the plain time readers of SubRip and SubViewer
// lines start with it.
inline long long PlainClockSeconds(const char* p) {
  std::uint64_t clock;  // the first byte lowest
  std::memcpy(&clock, p, 8);
  const std::uint64_t digits = ClockDigitValues(clock);
  if (NotDigitBits(digits) != 0 || !HasClockColons(clock)) return -1;
  // Each digit times ten plus the one after it: the hours in byte 0, the
  // minutes in byte 3, the seconds in byte 6 (none passes 99, so no byte
  // carries into the next).
  const std::uint64_t pairs = digits * 10 + (digits >> 8);
  return static_cast<long long>(((pairs & 0xFF) * 60 + ((pairs >> 24) & 0xFF)) * 60 +
                                ((pairs >> 48) & 0xFF));
}

// "hh:mm:ss.cc" (two digits to every field) in the 11 bytes at p: its
// centiseconds, or -1 for any other text. Inline: the load and the jobs
// ask it of every SubViewer time line more than once.
inline int PlainSvTime(const char* p) {
  std::uint32_t fraction;  // ".cc" after the clock's 8 bytes
  std::memcpy(&fraction, p + 7, 4);
  const std::uint32_t csDigits = (fraction ^ 0x30303030u) & 0xFFFF0000u;
  const long long seconds = PlainClockSeconds(p);
  if (seconds < 0 || NotDigitBits(csDigits) != 0 || ((fraction >> 8) & 0xFF) != '.') return -1;
  return static_cast<int>(seconds * 100 + ((csDigits >> 16) & 0xFF) * 10 + (csDigits >> 24));
}

// The two times of a SubViewer time line "hh:mm:ss.cc,hh:mm:ss.cc" with
// two digits to every field (the fields where every reader of the line looks
// for them), in one look each, at start and end; false (and both left
// alone) for any other line.
inline bool ReadPlainSvTimes(std::string_view line, int& start, int& end) {
  if (line.size() < 23) return false;
  const int first = PlainSvTime(line.data());
  const int second = first >= 0 ? PlainSvTime(line.data() + 12) : -1;
  if (second < 0) return false;
  start = first;
  end = second;
  return true;
}
// Whether the line is such a time line.
inline bool IsPlainSvTimeLine(std::string_view line) {
  int start = 0;
  int end = 0;
  return ReadPlainSvTimes(line, start, end);
}

// Whether line opens with "hh:mm:ss,fff --> hh:mm:ss,fff" (or '.' before a
// fraction), two digits to every clock field and three to the fraction: the
// form ReadSrtTimesMs reads at fixed positions, so that it reads the line.
// Nothing is worked out: a plain time is never before 0, and which of two
// is the later one their digits tell as they stand (endsFirst).
inline bool IsPlainSrtTimeLine(std::string_view line, bool& endsFirst) {
  if (line.size() < 29) return false;
  const char* const p = line.data();
  if (std::memcmp(p + 12, " --> ", 5) != 0) return false;
  std::uint64_t startClock;
  std::uint64_t endClock;
  std::uint32_t startFraction;  // ",fff"
  std::uint32_t endFraction;
  std::memcpy(&startClock, p, 8);
  std::memcpy(&endClock, p + 17, 8);
  std::memcpy(&startFraction, p + 8, 4);
  std::memcpy(&endFraction, p + 25, 4);
  const std::uint64_t fractionDigits =
      ((static_cast<std::uint64_t>(endFraction) << 32 | startFraction) ^ 0x3030303030303030ULL) &
      0xFFFFFF00FFFFFF00ULL;
  if ((NotDigitBits(ClockDigitValues(startClock)) | NotDigitBits(ClockDigitValues(endClock)) |
       NotDigitBits(fractionDigits)) != 0 ||
      !HasClockColons(startClock) || !HasClockColons(endClock)) {
    return false;
  }
  const char startPoint = static_cast<char>(startFraction & 0xFF);
  const char endPoint = static_cast<char>(endFraction & 0xFF);
  if ((startPoint != ',' && startPoint != '.') || (endPoint != ',' && endPoint != '.')) {
    return false;
  }
  // Digits of the same places: read first byte highest, the larger word is
  // the later time (the colons stand alike in both).
  const std::uint64_t startKey = __builtin_bswap64(startClock);
  const std::uint64_t endKey = __builtin_bswap64(endClock);
  endsFirst = endKey < startKey ||
              (endKey == startKey && __builtin_bswap32(endFraction | 0xFF) <
                                         __builtin_bswap32(startFraction | 0xFF));
  return true;
}

// Start and end of a SubViewer time line, read at fixed positions.
std::pair<int, int> ParseSvTimes(std::string_view line);
// Start and end of a SubRip time line in milliseconds, read as people write
// it: "[-]h:m:s[,fff] --> [-]h:m:s[,fff]" with hours of 1 to 3 digits,
// minutes and seconds of 1 or 2, ',' or '.' before a fraction of up to 3
// digits (or no fraction), blanks around every piece, an arrow of one or
// more '-' before '>', and anything after the end time. A fraction is a
// count of milliseconds whatever its length (",97" is 97 ms). Nothing when
// the line is no such time line (or a time does not fit 32 bits).
std::optional<std::pair<int, int>> ReadSrtTimesMs(std::string_view line);
// The same; restAt is set to the position just after the end time.
std::optional<std::pair<int, int>> ReadSrtTimesMs(std::string_view line, std::size_t* restAt);
// Start and end of a SubViewer time line "[-]hh:mm:ss.cc,[-]hh:mm:ss.cc" (two
// digits to every field) in centiseconds; nothing for any other line.
// restAt, when given, is set to the position just after the end time.
std::optional<std::pair<int, int>> ReadSignedSvTimesSlowly(std::string_view line,
                                                           std::size_t* restAt);
inline std::optional<std::pair<int, int>> ReadSignedSvTimes(std::string_view line,
                                                            std::size_t* restAt = nullptr) {
  // The load reads every time line of a SubViewer source: an unsigned pair
  // in one look, inline; signs and anything else apart.
  if (line.size() >= 23 && line[11] == ',') {
    int start = 0;
    int end = 0;
    if (ReadPlainSvTimes(line, start, end)) {
      if (restAt) *restAt = 23;
      return std::pair<int, int>(start, end);
    }
  }
  return ReadSignedSvTimesSlowly(line, restAt);
}
// The same, throwing Failure for a line that is no SubRip time line.
std::pair<int, int> ParseSrtTimesMs(std::string_view line);
// The same in centiseconds: milliseconds are cut (floor) to centiseconds.
std::pair<int, int> ParseSrtTimes(std::string_view line);
// "{f1}{f2}": the two times as frame numbers at the given frame rate.
std::string FramesText(int start, int end, double targetFps);
// The same, added to the end of out.
void AppendFramesText(std::string& out, int start, int end, double targetFps);
// A decimal number typed by the user or found between braces: digits with
// dots (the first one parts the whole from the fraction; no digit at all is
// 0). Nothing for any other text: the caller says so (NotANumber).
std::optional<double> DecimalValue(std::string_view text);
// What the user is told of a text that is no number.
std::string NotANumber(std::string_view text);
// hh:mm:ss:cc from the four reference time fields.
std::string JoinTimeFields(std::string_view hour, std::string_view minute, std::string_view second,
                           std::string_view hundredths);
// Whether the four fields are whole numbers within 0-4, 0-59, 0-59, 0-99.
bool ValidTimeFields(std::string_view hour, std::string_view minute, std::string_view second,
                     std::string_view hundredths);
// The text with its first '.' made ','.
std::string DotToComma(std::string text);

}  // namespace tivoran
