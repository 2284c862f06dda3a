#include "core/time_codes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/translatable.h"

namespace tivoran {

int FloorInt(double x) {
  // Frame numbers, rates and times are decimal numbers; in binary floating
  // point their quotients can fall a hair below a whole number (29 / 25 * 100
  // is 115.99999999999999), and a plain floor would take a whole unit off.
  // The floor is taken of the value nudged up by far less than the smallest
  // real fraction (a rate of three decimals makes steps of 1/30000), yet far
  // more than the rounding error of a few operations.
  double f = std::floor(x + std::fabs(x) * 1e-13);
  if (!(f >= -2147483648.0 && f <= 2147483647.0)) {
    throw Failure(Compose(TR_NOOP("Messages", "The value %1 does not fit a 32-bit time"),
                          {std::to_string(x)}));
  }
  return static_cast<int>(f);
}

namespace {

void AppendPadded(std::string& out, long long v) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  if (end - digits == 1) out += '0';
  out.append(digits, static_cast<std::size_t>(end - digits));
}

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters at positions a and a+1 that exist, as a whole number.
// Positions beyond the end of the line contribute no character.
int Field(std::string_view line, std::size_t a) {
  std::string_view piece = a <= line.size() ? line.substr(a - 1, 2) : std::string_view();
  if (piece.size() == 2 && IsDigit(piece[0]) && IsDigit(piece[1])) {
    return (piece[0] - '0') * 10 + (piece[1] - '0');
  }
  return StrToInt(piece);
}

// One time from the four fields at the given positions, read in order so
// that a failure names the first piece that is not a whole number.
int TimeAt(std::string_view line, std::size_t h, std::size_t m, std::size_t s, std::size_t c) {
  int hours = Field(line, h);
  int minutes = Field(line, m);
  int seconds = Field(line, s);
  int hundredths = Field(line, c);
  return hours * 360000 + minutes * 6000 + seconds * 100 + hundredths;
}

}  // namespace

void AppendFormatTime(std::string& out, int time) {
  if (IsClockTime(time)) {
    char text[11];
    PutClockTime(text, time, '.');
    out.append(text, sizeof text);
    return;
  }
  long long t = time;
  long long h = FloorDiv(t, 360000);
  t -= h * 360000;
  long long m = FloorDiv(t, 6000);
  t -= m * 6000;
  long long s = FloorDiv(t, 100);
  long long c = t - s * 100;
  AppendPadded(out, h);
  out += ':';
  AppendPadded(out, m);
  out += ':';
  AppendPadded(out, s);
  out += '.';
  AppendPadded(out, c);
}

void AppendSrtTime(std::string& out, int time, int millisecondDigit) {
  if (IsClockTime(time)) {
    char text[12];
    PutClockTime(text, time, ',');
    text[11] = static_cast<char>('0' + millisecondDigit);
    out.append(text, sizeof text);
    return;
  }
  AppendFormatTime(out, time);
  out[out.size() - 3] = ',';  // the centiseconds always have two digits
  out += static_cast<char>('0' + millisecondDigit);
}

std::string FormatTime(int time) {
  std::string out;
  AppendFormatTime(out, time);
  return out;
}

std::pair<int, int> ParseSvTimes(std::string_view line) {
  // Nearly every line read is written "hh:mm:ss.cc,hh:mm:ss.cc": the fields
  // are where the general path reads them, two digits each.
  if (int start = 0, end = 0; ReadPlainSvTimes(line, start, end)) return {start, end};
  int start = TimeAt(line, 1, 4, 7, 10);
  int end = TimeAt(line, 13, 16, 19, 22);
  return {start, end};
}

namespace {

// Reads the SubRip pieces of one line from a position on.
class SrtScanner {
 public:
  explicit SrtScanner(std::string_view line) : s_(line) {}

  void SkipBlanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool Take(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // From minDigits to maxDigits digits as a number; -1 when too few.
  long long Digits(int minDigits, int maxDigits) {
    long long v = 0;
    int n = 0;
    while (n < maxDigits && i_ < s_.size() && IsDigit(s_[i_])) {
      v = v * 10 + (s_[i_++] - '0');
      ++n;
    }
    return n < minDigits ? -1 : v;
  }
  // "[-]h:m:s[,fff]" in milliseconds.
  std::optional<long long> Time() {
    SkipBlanks();
    const bool negative = Take('-');
    SkipBlanks();
    const long long h = Digits(1, 3);
    if (h < 0 || !Colon()) return std::nullopt;
    const long long m = Digits(1, 2);
    if (m < 0 || !Colon()) return std::nullopt;
    const long long sec = Digits(1, 2);
    if (sec < 0) return std::nullopt;
    long long ms = 0;
    const std::size_t before = i_;
    SkipBlanks();
    if (Take(',') || Take('.')) {
      // The digits count milliseconds however many there are: the writers
      // of short fractions print milliseconds unpadded (",97" is 97 ms),
      // and players read them so.
      SkipBlanks();
      ms = Digits(0, 3);
    } else {
      i_ = before;
    }
    const long long total = ((h * 60 + m) * 60 + sec) * 1000 + ms;
    return negative ? -total : total;
  }
  std::size_t Position() const { return i_; }
  bool Arrow() {
    SkipBlanks();
    if (!Take('-')) return false;
    while (Take('-')) {
    }
    return Take('>');
  }

 private:
  bool Colon() {
    SkipBlanks();
    if (!Take(':')) return false;
    SkipBlanks();
    return true;
  }
  std::string_view s_;
  std::size_t i_ = 0;
};

bool FitsInt(long long v) { return v >= -2147483648LL && v <= 2147483647LL; }

}  // namespace

namespace {

// "hh:mm:ss,fff" (or '.' before the fraction) at p: its milliseconds, or -1
// for any other text. Every SubRip job reads every time line this way.
long long PlainSrtTime(const char* p) {
  std::uint32_t fraction;  // ",fff"
  std::memcpy(&fraction, p + 8, 4);
  const std::uint32_t msDigits = (fraction ^ 0x30303030u) & 0xFFFFFF00u;
  const char point = static_cast<char>(fraction & 0xFF);
  const long long seconds = PlainClockSeconds(p);
  if (seconds < 0 || NotDigitBits(msDigits) != 0 || (point != ',' && point != '.')) return -1;
  return seconds * 1000 + ((msDigits >> 8) & 0xFF) * 100 + ((msDigits >> 16) & 0xFF) * 10 +
         (msDigits >> 24);
}

}  // namespace

std::optional<std::pair<int, int>> ReadSrtTimesMs(std::string_view line) {
  return ReadSrtTimesMs(line, nullptr);
}

std::optional<std::pair<int, int>> ReadSrtTimesMs(std::string_view line, std::size_t* restAt) {
  // Nearly every time line is written "hh:mm:ss,fff --> hh:mm:ss,fff": read
  // that at fixed positions, and only other forms piece by piece.
  constexpr std::size_t kPlainSize = 29;
  if (line.size() >= kPlainSize && line.substr(12, 5) == " --> ") {
    const long long start = PlainSrtTime(line.data());
    const long long end = PlainSrtTime(line.data() + 17);
    if (start >= 0 && end >= 0) {
      if (restAt) *restAt = kPlainSize;
      return std::pair<int, int>(static_cast<int>(start), static_cast<int>(end));
    }
  }
  // Every SubRip time line holds a '>': most text lines are turned away here.
  if (line.find('>') == std::string_view::npos) return std::nullopt;
  SrtScanner scan(line);
  const std::optional<long long> start = scan.Time();
  if (!start || !scan.Arrow()) return std::nullopt;
  const std::optional<long long> end = scan.Time();
  if (!end || !FitsInt(*start) || !FitsInt(*end)) return std::nullopt;
  if (restAt) *restAt = scan.Position();
  return std::pair<int, int>(static_cast<int>(*start), static_cast<int>(*end));
}

namespace {

// "[-]hh:mm:ss.cc" at line[at]: its centiseconds; at is moved past it.
std::optional<int> SignedSvTime(std::string_view line, std::size_t& at) {
  const bool negative = at < line.size() && line[at] == '-';
  if (negative) ++at;
  if (line.size() - at < 11) return std::nullopt;
  const std::string_view t = line.substr(at, 11);
  for (int i : {0, 1, 3, 4, 6, 7, 9, 10}) {
    if (!IsDigit(t[i])) return std::nullopt;
  }
  if (t[2] != ':' || t[5] != ':' || t[8] != '.') return std::nullopt;
  auto two = [t](int i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); };
  at += 11;
  const int time = two(0) * 360000 + two(3) * 6000 + two(6) * 100 + two(9);
  return negative ? -time : time;
}

}  // namespace

std::optional<std::pair<int, int>> ReadSignedSvTimesSlowly(std::string_view line,
                                                           std::size_t* restAt) {
  std::size_t at = 0;
  const std::optional<int> start = SignedSvTime(line, at);
  if (!start || at >= line.size() || line[at] != ',') return std::nullopt;
  ++at;
  const std::optional<int> end = SignedSvTime(line, at);
  if (!end) return std::nullopt;
  if (restAt) *restAt = at;
  return std::pair<int, int>(*start, *end);
}

std::pair<int, int> ParseSrtTimesMs(std::string_view line) {
  std::optional<std::pair<int, int>> times = ReadSrtTimesMs(line);
  if (!times) {
    std::string_view shown = line.substr(0, line.find_first_of("\r\n"));
    throw Failure(Compose(TR_NOOP("Messages", "'%1' is not a SubRip time line"), {shown}));
  }
  return *times;
}

std::pair<int, int> ParseSrtTimes(std::string_view line) {
  const auto [start, end] = ParseSrtTimesMs(line);
  return {static_cast<int>(FloorDiv(start, 10)), static_cast<int>(FloorDiv(end, 10))};
}

void AppendFramesText(std::string& out, int start, int end, double targetFps) {
  out += '{';
  AppendInt(out, FloorInt(start / 100.0 * targetFps));
  out += "}{";
  AppendInt(out, FloorInt(end / 100.0 * targetFps));
  out += '}';
}

std::string FramesText(int start, int end, double targetFps) {
  std::string out;
  AppendFramesText(out, start, end, targetFps);
  return out;
}

std::string NotANumber(std::string_view text) {
  return Compose(TR_NOOP("Messages", "%1 is not a numerical value !"), {text});
}

namespace {

// Any text of DecimalValue; apart, so that the usual whole number is read
// without this one's frame.
[[gnu::noinline]] std::optional<double> GeneralDecimalValue(std::string_view text) {
  // The digits before the first dot are the whole part, all others the
  // fraction; further dots are passed over.
  std::size_t wholeDigits = 0;
  std::size_t fractionDigits = 0;
  bool dot = false;
  for (char c : text) {
    if (c == '.') {
      dot = true;
    } else if (IsDigit(c)) {
      ++(dot ? fractionDigits : wholeDigits);
    } else {
      return std::nullopt;
    }
  }
  if (wholeDigits == 0 && fractionDigits == 0) return 0.0;
  if (!dot && wholeDigits <= 15) {
    // Below 2^53: the whole number is exact as a double.
    long long v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return static_cast<double>(v);
  }
  // "<whole>.<fraction>", either part "0" when it has no digit.
  char small[64];
  std::string large;
  const std::size_t size =
      std::max<std::size_t>(wholeDigits, 1) + 1 + std::max<std::size_t>(fractionDigits, 1);
  char* number = small;
  if (size > sizeof small) {
    large.resize(size);
    number = large.data();
  }
  char* w = number;
  if (wholeDigits == 0) *w++ = '0';
  const std::size_t firstDot = text.find('.');
  const std::string_view whole = text.substr(0, firstDot);
  w = std::copy(whole.begin(), whole.end(), w);
  *w++ = '.';
  if (fractionDigits == 0) *w++ = '0';
  if (firstDot != std::string_view::npos) {
    for (char c : text.substr(firstDot + 1)) {
      if (c != '.') *w++ = c;
    }
  }
  double value = 0.0;
  auto r = std::from_chars(number, w, value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large when the whole part has a digit other than 0; otherwise a
    // fraction too small for a double, which is 0.
    value = whole.find_first_not_of('0') != std::string_view::npos ? HUGE_VAL : 0.0;
  }
  return value;
}

}  // namespace

std::optional<double> DecimalValue(std::string_view text) {
  // Frame numbers of MicroDVD lines, read for every subtitle: a whole
  // number of digits alone (below 2^53, so exact as a double) in one pass.
  if (!text.empty() && text.size() <= 15) {
    long long v = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) v = v * 10 + (text[i] - '0');
    if (i == text.size()) return static_cast<double>(v);
  }
  return GeneralDecimalValue(text);
}

std::string JoinTimeFields(std::string_view hour, std::string_view minute, std::string_view second,
                           std::string_view hundredths) {
  std::string out;
  bool first = true;
  for (std::string_view field : {hour, minute, second, hundredths}) {
    if (!first) out += ':';
    first = false;
    if (field.size() == 1) out += '0';
    out.append(field);
  }
  return out;
}

bool ValidTimeFields(std::string_view hour, std::string_view minute, std::string_view second,
                     std::string_view hundredths) {
  int h = StrToInt(hour);
  int m = StrToInt(minute);
  int s = StrToInt(second);
  int c = StrToInt(hundredths);
  return h >= 0 && h <= 4 && m >= 0 && m <= 59 && s >= 0 && s <= 59 && c >= 0 && c <= 99;
}

std::string DotToComma(std::string text) {
  std::size_t p = text.find('.');
  if (p != std::string::npos) text[p] = ',';
  return text;
}

}  // namespace tivoran
