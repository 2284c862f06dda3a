#pragma once
// The one exception type of the program. It carries the failures that no
// routine reports on its own: a text that must be a whole number and is not,
// a file that cannot be opened, read or written, a division by a zero frame
// rate, a value that does not fit a 32-bit time. Every handler catches it at
// its boundary and shows its text in an error box.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tivoran {

// A message text with no raw control byte in it: a byte below 32 (other
// than a tab and the line ends) or 127 is written as \xNN. A message often
// quotes what it refuses (a file name, a field, a line of the source), and a
// zero byte would end it where it stands, an escape byte would drive the
// terminal.
inline std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 32 && u != 127) || c == '\t' || c == '\r' || c == '\n') {
      out += c;
      continue;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[u >> 4];
    out += kHex[u & 15];
  }
  return out;
}

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& what) : std::runtime_error(PrintableText(what)) {}
};

// Thrown by a part of the program that has not been built yet, so that no
// option can pretend to have run.
class NotAvailable : public Failure {
 public:
  explicit NotAvailable(const std::string& what)
      : Failure(what + " is not available in this build") {}
};

}  // namespace tivoran
