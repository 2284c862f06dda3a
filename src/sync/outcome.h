#pragma once
// A value or the reason there is none. The synchronisation never shows a
// message itself: its callers decide how a failure reaches the person.
#include <optional>
#include <string>
#include <utility>

namespace tivoran::sync {

struct Failure {
  std::string message;   // names the file or the input, and why
  bool stopped = false;  // the person stopped the work; nothing is wrong
};

template <class T>
class Outcome {
 public:
  Outcome(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  Outcome(Failure failure) : failure_(std::move(failure)) {}  // NOLINT

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const { return *value_; }
  T& value() { return *value_; }
  const T* operator->() const { return &*value_; }
  const Failure& failure() const { return failure_; }

 private:
  std::optional<T> value_;
  Failure failure_;
};

}  // namespace tivoran::sync
