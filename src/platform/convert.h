#pragma once
// Number conversions with the platform's rules.
#include <string>
#include <string_view>

namespace tivoran {

// Whole-number conversion: leading blanks and one sign are accepted, then at
// least one decimal digit and nothing else. Anything else (or a value outside
// 32 bits) throws Failure "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);

// Decimal text of a whole number.
std::string IntToStr(long long value);
// The same, added to the end of out.
void AppendInt(std::string& out, long long value);

// Adds 1 to a label that holds a decimal number, in place (the line counter
// is stepped once per line read, so this must be cheap).
void IncrementDecimalText(std::string& text);

// x / divisor, where a zero divisor is the floating-point division failure of
// the platform rather than an infinity.
double DivideChecked(double x, double divisor);

}  // namespace tivoran
