#pragma once
// Cross-correlation of on/off signals by FFT, for every lag in a range.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tivoran::sync {

// Holds the spectrum of one signal v so that many signals s can be
// correlated with it: c[B] = sum over u of s[u] * v[u + B].
class Correlator {
 public:
  // Lags from -max_lag to +max_lag; s may be up to `longest_s` long.
  Correlator(const std::vector<std::uint8_t>& v, std::size_t longest_s, std::size_t max_lag);
  ~Correlator();
  Correlator(const Correlator&) = delete;
  Correlator& operator=(const Correlator&) = delete;

  // c[B + max_lag] for B in [-max_lag, max_lag], for two signals at once
  // (the transform of a real signal leaves room for a second); `second` may
  // be empty.
  void Correlate(const std::vector<float>& first, const std::vector<float>& second,
                 std::vector<double>& first_out, std::vector<double>& second_out);

  std::size_t size() const;  // the transform's length, for tests

 private:
  struct Plan;
  std::unique_ptr<Plan> plan_;
};

// The smallest n >= at_least whose only prime factors are 2, 3 and 5.
std::size_t SmoothLength(std::size_t at_least);

}  // namespace tivoran::sync
