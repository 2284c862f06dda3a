/*
 * Turns whole numbers into decimal text and back, adds one to a decimal label in place, and
 * divides with a zero divisor made a Failure. IncrementDecimalText edits all-digit text directly
 * and sends any other text through StrToInt and IntToStr, so it throws as StrToInt does.
 */
#include "platform/convert.h"

#include <charconv>
#include <climits>

#include "platform/composed_text.h"
#include "platform/failure.h"
#include "platform/translatable.h"

namespace tivoran {

int StrToInt(std::string_view text) {
  auto fail = [&] {
    throw Failure(Compose(TR_NOOP("Messages", "'%1' is not a valid integer value"), {text}));
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) fail();
  long long value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') fail();
    value = value * 10 + (c - '0');
    // The bound is one past INT_MAX so that "-2147483648" passes and is kept once the sign is
    // applied; it also keeps the running value far from the long long limit however many digits
    // follow.
    if (value > static_cast<long long>(INT_MAX) + 1) fail();
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) fail();
  return static_cast<int>(value);
}

std::string IntToStr(long long value) {
  std::string text;
  AppendInt(text, value);
  return text;
}

void AppendInt(std::string& out, long long value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  // By length: the pair of pointers would take the general range path.
  out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void IncrementDecimalText(std::string& text) {
  // The common case: a count whose last digit is not 9.
  std::size_t n = text.size();
  // Checking text[0] keeps a sign or blank out of this path: "41" becomes "42" here, while "-5"
  // goes to the full conversion.
  if (n > 0 && text[n - 1] >= '0' && text[n - 1] < '9' && text[0] >= '0' && text[0] <= '9') {
    ++text[n - 1];
    return;
  }
  bool digits = !text.empty();
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  if (!digits) {  // not a plain count: fall back to a full conversion
    text = IntToStr(static_cast<long long>(StrToInt(text)) + 1);
    return;
  }
  // Carries from the end: "199" becomes "200", and "99" becomes "00" and then gains its leading 1.
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] != '9') {
      ++text[i];
      return;
    }
    text[i] = '0';
  }
  text.insert(text.begin(), '1');
}

double DivideChecked(double x, double divisor) {
  if (divisor == 0.0) throw Failure("Floating point division by zero");
  return x / divisor;
}

}  // namespace tivoran
