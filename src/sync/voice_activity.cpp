#include "sync/voice_activity.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// The power spectrum of kWindow real samples, by a complex transform of half
// the length (even samples as real parts, odd as imaginary) and the usual
// untangling. Written out for this one small size: a general transform spent
// most of the detector's time in its recursion.
class RealPowerSpectrum {
 public:
  static constexpr std::size_t kHalf = kWindow / 2;

  RealPowerSpectrum() {
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < kHalf) ++bits;
    for (std::size_t i = 0; i < kHalf; ++i) {
      std::size_t r = 0;
      for (std::size_t b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
      reversed_[i] = r;
      double whole = -2.0 * 3.14159265358979323846 * static_cast<double>(i) / kWindow;
      whole_re_[i] = static_cast<float>(std::cos(whole));
      whole_im_[i] = static_cast<float>(std::sin(whole));
    }
    // Each stage's twiddles side by side: read in order, the butterflies of
    // a stage become vector instructions.
    for (std::size_t len = 2, at = 0; len <= kHalf; at += len / 2, len *= 2) {
      for (std::size_t j = 0; j < len / 2; ++j) {
        double angle =
            -2.0 * 3.14159265358979323846 * static_cast<double>(j * (kHalf / len)) / kHalf;
        stage_re_[at + j] = static_cast<float>(std::cos(angle));
        stage_im_[at + j] = static_cast<float>(std::sin(angle));
      }
    }
  }

  // power[k] = |X[k]|^2 for k in [0, kHalf).
  void Run(const float* samples, float* power) {
    for (std::size_t i = 0; i < kHalf; ++i) {
      re_[reversed_[i]] = samples[2 * i];
      im_[reversed_[i]] = samples[2 * i + 1];
    }
    // The first stage's twiddle is 1.
    for (std::size_t a = 0; a < kHalf; a += 2) {
      const float tr = re_[a + 1], ti = im_[a + 1];
      re_[a + 1] = re_[a] - tr;
      im_[a + 1] = im_[a] - ti;
      re_[a] += tr;
      im_[a] += ti;
    }
    for (std::size_t len = 4, at = 1; len <= kHalf; at += len / 2, len *= 2) {
      const std::size_t half = len / 2;
      const float* wr = stage_re_.data() + at;
      const float* wi = stage_im_.data() + at;
      for (std::size_t start = 0; start < kHalf; start += len) {
        float* ar = re_.data() + start;
        float* ai = im_.data() + start;
        float* br = ar + half;
        float* bi = ai + half;
        for (std::size_t j = 0; j < half; ++j) {
          const float tr = br[j] * wr[j] - bi[j] * wi[j];
          const float ti = br[j] * wi[j] + bi[j] * wr[j];
          br[j] = ar[j] - tr;
          bi[j] = ai[j] - ti;
          ar[j] += tr;
          ai[j] += ti;
        }
      }
    }
    power[0] = (re_[0] + im_[0]) * (re_[0] + im_[0]);
    for (std::size_t k = 1; k < kHalf; ++k) {
      const std::size_t m = kHalf - k;
      // Even part E = (Z[k] + conj Z[m]) / 2, odd part O = (Z[k] - conj Z[m]) / 2i.
      const float er = 0.5f * (re_[k] + re_[m]), ei = 0.5f * (im_[k] - im_[m]);
      const float or_ = 0.5f * (im_[k] + im_[m]), oi = -0.5f * (re_[k] - re_[m]);
      const float xr = er + whole_re_[k] * or_ - whole_im_[k] * oi;
      const float xi = ei + whole_re_[k] * oi + whole_im_[k] * or_;
      power[k] = xr * xr + xi * xi;
    }
  }

 private:
  std::array<std::size_t, kHalf> reversed_{};
  std::array<float, kHalf> stage_re_{}, stage_im_{}, whole_re_{}, whole_im_{};
  std::array<float, kHalf> re_{}, im_{};
};

}  // namespace

struct VoiceActivityDetector::State {
  RealPowerSpectrum fft;
  std::array<float, kWindow> window{};
  std::vector<float> pending;  // samples not yet past every window that needs them
  std::size_t used = 0;        // of pending, those already dropped
  std::vector<float> scores;
  std::array<float, kBands> smooth{};
  std::array<float, kBands> slow{};
  std::array<float, kBands> floor{};
  bool primed = false;
  std::array<float, kWindow / 2> power{};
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
    fft.Run(frame.data(), power.data());
    float total = 0;
    for (std::size_t b = 0; b < kBands; ++b) {
      float band = 0;
      for (std::size_t k = 0; k < kBinsPerBand; ++k)
        band += power[kFirstBin + b * kBinsPerBand + k];
      float level = 10.0f * std::log10(band + 1e-10f);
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
    if (j - i < kMinRunFrames)
      std::fill(speech.begin() + static_cast<std::ptrdiff_t>(i),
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
