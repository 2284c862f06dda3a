#pragma once
// The one exception type of the program. It carries the failures that no
// routine reports on its own: a text that must be a whole number and is not,
// a file that cannot be opened, read or written, a division by a zero frame
// rate, a value that does not fit a 32-bit time. Every handler catches it at
// its boundary and shows its text in an error box.
#include <stdexcept>
#include <string>

namespace tivoran {

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& what) : std::runtime_error(what) {}
};

// Thrown by a part of the program that has not been built yet, so that no
// option can pretend to have run.
class NotAvailable : public Failure {
 public:
  explicit NotAvailable(const std::string& what)
      : Failure(what + " is not available in this build") {}
};

}  // namespace tivoran
