#pragma once
// Which 10 ms frames of a sound hold speech. The sound comes in as it is
// decoded; only one score per frame is kept, so a two-hour film costs a few
// megabytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tivoran::sync {

constexpr int kFrameMs = 10;
// The rate the detector reads: speech between 300 and 3400 Hz fits in it,
// and the decoder's resampler makes it directly.
constexpr int kSpeechRate = 8000;

class VoiceActivityDetector {
 public:
  VoiceActivityDetector();
  ~VoiceActivityDetector();
  VoiceActivityDetector(const VoiceActivityDetector&) = delete;
  VoiceActivityDetector& operator=(const VoiceActivityDetector&) = delete;

  // Mono samples at kSpeechRate, full scale +-1.
  void Feed(const float* samples, std::size_t count);
  // One entry per frame of the sound fed: 1 where speech is heard.
  std::vector<std::uint8_t> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The same for a sound held whole (tests, short clips).
std::vector<std::uint8_t> DetectSpeech(const std::vector<float>& samples);

}  // namespace tivoran::sync
