// SPDX-License-Identifier: GPL-3.0-or-later
// Listening to rendered notes in tests: the fundamental frequency of a
// stretch of samples (the YIN difference method, which is not fooled by a
// strong second harmonic) and its loudness.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace celunova::test {

// 0 when the stretch has no clear pitch between `lowestHz` and 2000 Hz.
inline double fundamentalHz(std::span<const int16_t> x, int rate, int lowestHz = 40) {
  const size_t minLag = static_cast<size_t>(rate / 2000);
  const size_t maxLag = static_cast<size_t>(rate / lowestHz);
  if (x.size() < 2 * maxLag) return 0;
  const size_t window = x.size() - maxLag;
  std::vector<double> d(maxLag + 2, 0.0);
  for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
    double sum = 0;
    for (size_t i = 0; i < window; ++i) {
      const double diff = static_cast<double>(x[i]) - x[i + lag];
      sum += diff * diff;
    }
    d[lag] = sum;
  }
  double running = 0;
  std::vector<double> normalised(maxLag + 2, 1.0);
  for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
    running += d[lag];
    normalised[lag] = running > 0 ? d[lag] * static_cast<double>(lag) / running : 1.0;
  }
  for (size_t lag = std::max<size_t>(minLag, 2); lag <= maxLag; ++lag) {
    if (normalised[lag] < 0.15 && normalised[lag] <= normalised[lag + 1]) {
      const double a = normalised[lag - 1], b = normalised[lag], c = normalised[lag + 1];
      const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
      return rate / (static_cast<double>(lag) + shift);
    }
  }
  return 0;
}

inline double rms(std::span<const int16_t> x) {
  if (x.empty()) return 0;
  double sum = 0;
  for (const int16_t s : x)
    sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(x.size()));
}

inline double keyHz(int key) {
  return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

}  // namespace celunova::test
