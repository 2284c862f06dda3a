#include "sync/correlation.h"

#include <kissfft/kissfft.hh>

#include <algorithm>
#include <cmath>
#include <complex>

namespace tivoran::sync {

using Complex = std::complex<double>;

struct Correlator::Plan {
  // Forward only: the inverse is conj(forward(conj(x))), which spares a
  // second table of twiddles (16 bytes a point).
  kissfft<double> fft;
  std::size_t n;
  std::size_t max_lag;
  std::vector<Complex> v_spectrum;
  std::vector<Complex> work;
  std::vector<Complex> out;

  Plan(std::size_t n_, std::size_t lag) : fft(n_, false), n(n_), max_lag(lag) {}
};

std::size_t SmoothLength(std::size_t at_least) {
  // Such lengths lie close together (a few per cent apart at most), so a
  // walk upwards is short.
  for (std::size_t n = std::max<std::size_t>(at_least, 1);; ++n) {
    std::size_t m = n;
    for (std::size_t f : {2, 3, 5}) {
      while (m % f == 0) m /= f;
    }
    if (m == 1) return n;
  }
}

Correlator::Correlator(const std::vector<std::uint8_t>& v, std::size_t longest_s,
                       std::size_t max_lag) {
  // Long enough that no lag in range wraps one signal's frames onto the
  // other's.
  std::size_t n = SmoothLength(std::max(v.size(), longest_s) + max_lag + 1);
  plan_ = std::make_unique<Plan>(n, max_lag);
  Plan& p = *plan_;
  p.work.assign(n, Complex());
  for (std::size_t i = 0; i < v.size(); ++i) p.work[i] = Complex(v[i], 0);
  p.v_spectrum.resize(n);
  p.fft.transform(p.work.data(), p.v_spectrum.data());
  p.out.resize(n);
}

Correlator::~Correlator() = default;

std::size_t Correlator::size() const { return plan_->n; }

void Correlator::Correlate(const std::vector<float>& first, const std::vector<float>& second,
                           std::vector<double>& first_out, std::vector<double>& second_out) {
  Plan& p = *plan_;
  const std::size_t n = p.n;
  std::fill(p.work.begin(), p.work.end(), Complex());
  for (std::size_t i = 0; i < first.size() && i < n; ++i) p.work[i].real(first[i]);
  for (std::size_t i = 0; i < second.size() && i < n; ++i) p.work[i].imag(second[i]);
  p.fft.transform(p.work.data(), p.out.data());
  // Parting the two real signals' spectra: S1 = (Z[k] + conj Z[-k]) / 2,
  // S2 = (Z[k] - conj Z[-k]) / 2i. Each product conj(S) V is the spectrum of
  // a real correlation, so both fit back in one complex signal, c1 + i c2;
  // it is conjugated here already for the inverse.
  for (std::size_t k = 0; k < n; ++k) {
    Complex z = p.out[k];
    Complex zm = std::conj(p.out[k == 0 ? 0 : n - k]);
    Complex s1 = 0.5 * (z + zm);
    Complex s2 = Complex(0, -0.5) * (z - zm);
    Complex product = std::conj(s1) * p.v_spectrum[k] + Complex(0, 1) * std::conj(s2) * p.v_spectrum[k];
    p.work[k] = std::conj(product);
  }
  p.fft.transform(p.work.data(), p.out.data());
  const std::size_t lags = 2 * p.max_lag + 1;
  first_out.resize(lags);
  second_out.resize(second.empty() ? 0 : lags);
  const double scale = 1.0 / static_cast<double>(n);
  for (std::size_t j = 0; j < lags; ++j) {
    // Lag B = j - max_lag sits at B mod n; conj of the transform is the
    // inverse.
    std::size_t at = (j + n - p.max_lag) % n;
    Complex c = std::conj(p.out[at]) * scale;
    first_out[j] = c.real();
    if (!second.empty()) second_out[j] = c.imag();
  }
}

}  // namespace tivoran::sync
