#pragma once
// How long work tells how far it is and asks whether to stop. Both are
// called from the working thread, often (the stop poll once for every packet
// of sound), so they must be cheap: a window sets a flag and reads it.
#include <functional>

namespace tivoran::sync {

struct Progress {
  const char* phase;  // what is being done, for the person: "Decoding sound"
  double done;        // of that phase, 0..1
};

inline constexpr const char* kDecodingPhase = "Decoding sound";
inline constexpr const char* kLiningUpPhase = "Lining up";

// Either may be empty.
struct Reporting {
  std::function<void(const Progress&)> progress;
  std::function<bool()> stop;

  void Report(const char* phase, double done) const {
    if (progress) progress(Progress{phase, done});
  }
  bool Stopped() const { return stop && stop(); }
};

}  // namespace tivoran::sync
