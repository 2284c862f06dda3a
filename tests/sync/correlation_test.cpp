#include "sync/correlation.h"

#include <gtest/gtest.h>

#include <random>

#include "sync/voice_activity.h"

namespace tivoran::sync {
namespace {

// Both signals of a pair, every lag in range, against the sum written out:
// the halves of one transform must not leak into each other, and no lag may
// wrap around the transform's end.
TEST(Correlator, MatchesTheSumAtEveryLag) {
  std::mt19937 rng(5);
  struct Case {
    std::size_t v, s, lag;
  } cases[] = {{50, 50, 20}, {200, 37, 150}, {37, 200, 60}, {1, 1, 0}, {300, 290, 400}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> v(c.v);
    std::vector<float> first(c.s), second(c.s / 2 + 1);
    for (auto& x : v) x = rng() % 2;
    for (auto& x : first) x = static_cast<float>(rng() % 5) / 4;
    for (auto& x : second) x = static_cast<float>(rng() % 3);
    Correlator correlator(v, c.s, c.lag);
    std::vector<double> one, two;
    correlator.Correlate(first, second, one, two);
    ASSERT_EQ(one.size(), 2 * c.lag + 1);
    ASSERT_EQ(two.size(), 2 * c.lag + 1);
    for (std::size_t j = 0; j < one.size(); ++j) {
      auto lag = static_cast<std::ptrdiff_t>(j) - static_cast<std::ptrdiff_t>(c.lag);
      double want_one = 0, want_two = 0;
      for (std::size_t u = 0; u < c.s; ++u) {
        std::ptrdiff_t at = static_cast<std::ptrdiff_t>(u) + lag;
        if (at < 0 || at >= static_cast<std::ptrdiff_t>(c.v)) continue;
        want_one += first[u] * v[static_cast<std::size_t>(at)];
        if (u < second.size()) want_two += second[u] * v[static_cast<std::size_t>(at)];
      }
      ASSERT_NEAR(one[j], want_one, 1e-6) << "lag " << lag;
      ASSERT_NEAR(two[j], want_two, 1e-6) << "lag " << lag;
    }
    std::vector<double> alone, none;
    correlator.Correlate(first, {}, alone, none);
    ASSERT_EQ(alone.size(), one.size());
    for (std::size_t j = 0; j < one.size(); ++j) EXPECT_NEAR(alone[j], one[j], 1e-6);
    EXPECT_TRUE(none.empty());
  }
}

TEST(SmoothLength, IsTheNextLengthOfTwosThreesAndFives) {
  struct Case {
    std::size_t at_least, want;
  } cases[] = {{0, 1}, {1, 1}, {7, 8}, {11, 12}, {97, 100}, {1000001, 1012500}};
  for (const Case& c : cases) EXPECT_EQ(SmoothLength(c.at_least), c.want) << c.at_least;
}

// One entry per 10 ms begun, and nothing heard in silence or in a steady
// hum and hiss: the background is learnt, not taken for speech.
TEST(DetectSpeech, HearsNoSpeechInSilenceOrSteadyNoise) {
  std::mt19937 rng(9);
  std::normal_distribution<float> hiss(0, 0.05f);
  std::vector<float> silence(8000 * 3 + 1, 0.0f), noise(8000 * 20);
  for (std::size_t i = 0; i < noise.size(); ++i) {
    noise[i] = hiss(rng) + 0.2f * static_cast<float>(std::sin(2 * 3.14159265 * 440 * i / 8000.0));
  }
  std::vector<std::uint8_t> quiet = DetectSpeech(silence);
  EXPECT_EQ(quiet.size(), 301u);
  EXPECT_EQ(std::count(quiet.begin(), quiet.end(), 1), 0);
  std::vector<std::uint8_t> hum = DetectSpeech(noise);
  EXPECT_EQ(hum.size(), 2000u);
  EXPECT_EQ(std::count(hum.begin(), hum.end(), 1), 0);
}

}  // namespace
}  // namespace tivoran::sync
