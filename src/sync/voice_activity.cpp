#include "sync/voice_activity.h"

#include <kissfft/kissfft.hh>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace tivoran::sync {

namespace {

constexpr std::size_t kHop = kSpeechRate * kFrameMs / 1000;  // 80 samples
constexpr std::size_t kWindow = 256;                         // 32 ms, centred on the frame
constexpr std::size_t kLead = kWindow / 2 - kHop / 2;        // samples before a frame's own
// The speech band, 300-3400 Hz, in bins of 31.25 Hz.
constexpr std::size_t kFirstBin = 10;
constexpr std::size_t kBinsPerBand = 4;  // 125 Hz: one bin of noise wanders too much
constexpr std::size_t kBands = 25;

// Each band's background level is followed from below, on the band's level
// averaged over about 60 ms: it drops at once to a quieter moment and rises
// slowly, so a steady noise or a held note becomes background within
// seconds while speech, whose energy moves from band to band and pauses
// between syllables, stays above it.
constexpr float kRisePerFrame = 0.03f;  // dB: 3 dB a second
constexpr float kSlowWeight = 0.15f;    // of a new frame in the averaged level
constexpr float kQuickWeight = 0.5f;    // of a new frame in the level judged
// A band of steady noise wanders about its level and its dips set the
// floor, so the floor lies about this far below the noise's usual level.
constexpr float kFloorBias = 3.0f;
constexpr float kMaxExcess = 30.0f;
// Quieter than this (about -60 dB of full scale) is silence, whatever the floor.
constexpr float kSilence = -45.0f;
// A frame whose bands stand this far (dB, on average) above their floors is
// speech; one above the lower mark continues speech already heard.
constexpr float kSpeechScore = 3.0f;
constexpr float kKeepScore = 1.5f;
// Pauses between words and short clicks are not what a subtitle follows.
constexpr std::size_t kMaxGapFrames = 25;
constexpr std::size_t kMinRunFrames = 8;

}  // namespace

struct VoiceActivityDetector::State {
  kissfft<float> fft{kWindow / 2, false};
  std::array<float, kWindow> window{};
  std::vector<float> pending;  // samples not yet past every window that needs them
  std::size_t used = 0;        // of pending, those already dropped
  std::vector<float> scores;
  std::array<float, kBands> smooth{};
  std::array<float, kBands> slow{};
  std::array<float, kBands> floor{};
  bool primed = false;
  std::array<std::complex<float>, kWindow / 2> spectrum{};
  std::array<float, kWindow> frame{};
  std::size_t fed = 0;

  State() {
    for (std::size_t i = 0; i < kWindow; ++i) {
      window[i] = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * static_cast<float>(i) / kWindow);
    }
    pending.assign(kLead, 0.0f);
  }

  void Analyse(const float* samples) {
    for (std::size_t i = 0; i < kWindow; ++i) frame[i] = samples[i] * window[i];
    fft.transform_real(frame.data(), spectrum.data());
    float total = 0;
    for (std::size_t b = 0; b < kBands; ++b) {
      float power = 0;
      for (std::size_t k = 0; k < kBinsPerBand; ++k) {
        power += std::norm(spectrum[kFirstBin + b * kBinsPerBand + k]);
      }
      float level = 10.0f * std::log10(power + 1e-10f);
      if (!primed) {
        smooth[b] = slow[b] = floor[b] = level;
      }
      smooth[b] += kQuickWeight * (level - smooth[b]);
      slow[b] += kSlowWeight * (level - slow[b]);
      floor[b] = std::min(floor[b] + kRisePerFrame, slow[b]);
      float excess = smooth[b] - std::max(floor[b] + kFloorBias, kSilence);
      total += std::clamp(excess, 0.0f, kMaxExcess);
    }
    primed = true;
    scores.push_back(total / kBands);
  }

  void Run() {
    while (pending.size() - used >= kWindow) {
      Analyse(pending.data() + used);
      used += kHop;
    }
    if (used >= 1 << 14) {
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
      used = 0;
    }
  }
};

VoiceActivityDetector::VoiceActivityDetector() : state_(std::make_unique<State>()) {}
VoiceActivityDetector::~VoiceActivityDetector() = default;

void VoiceActivityDetector::Feed(const float* samples, std::size_t count) {
  State& s = *state_;
  s.fed += count;
  while (count > 0) {
    std::size_t n = std::min<std::size_t>(count, 4096);
    s.pending.insert(s.pending.end(), samples, samples + n);
    samples += n;
    count -= n;
    s.Run();
  }
}

std::vector<std::uint8_t> VoiceActivityDetector::Finish() {
  State& s = *state_;
  const std::size_t frames = (s.fed + kHop - 1) / kHop;
  while (s.scores.size() < frames) {
    s.pending.resize(s.used + kWindow, 0.0f);
    s.Run();
  }
  s.scores.resize(frames);

  std::vector<std::uint8_t> speech(frames, 0);
  bool on = false;
  for (std::size_t i = 0; i < frames; ++i) {
    on = s.scores[i] >= (on ? kKeepScore : kSpeechScore);
    speech[i] = on;
  }
  // Close the short pauses, then drop what is still too short to be speech.
  std::size_t last_on = SIZE_MAX;
  for (std::size_t i = 0; i < frames; ++i) {
    if (!speech[i]) continue;
    if (last_on != SIZE_MAX && i - last_on > 1 && i - last_on - 1 <= kMaxGapFrames) {
      std::fill(speech.begin() + static_cast<std::ptrdiff_t>(last_on + 1),
                speech.begin() + static_cast<std::ptrdiff_t>(i), 1);
    }
    last_on = i;
  }
  for (std::size_t i = 0; i < frames;) {
    if (!speech[i]) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < frames && speech[j]) ++j;
    if (j - i < kMinRunFrames) std::fill(speech.begin() + static_cast<std::ptrdiff_t>(i),
                                         speech.begin() + static_cast<std::ptrdiff_t>(j), 0);
    i = j;
  }
  s.scores.clear();
  s.scores.shrink_to_fit();
  return speech;
}

std::vector<std::uint8_t> DetectSpeech(const std::vector<float>& samples) {
  VoiceActivityDetector detector;
  detector.Feed(samples.data(), samples.size());
  return detector.Finish();
}

}  // namespace tivoran::sync
