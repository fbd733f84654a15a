// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_matching_cut.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace celunova {
namespace {

constexpr size_t kTemplate = 128;  // the last 12 ms before the end
constexpr size_t kReach = 100;     // half the longest pitch period (55 Hz)
constexpr double kAlike = 0.8;     // normalised correlation of a repeat
constexpr double kNearlyTop = 0.95;
constexpr size_t kQuietReach = 4;
constexpr int kQuiet = 4;  // of 127

// How closely the bytes before `p` repeat the bytes before the end (1 = exactly).
double likeness(std::span<const uint8_t> x, size_t p) {
  const size_t end = x.size();
  double xy = 0, xx = 0, yy = 0;
  for (size_t k = 1; k <= kTemplate; ++k) {
    const double a = x[p - k] - 128.0;
    const double b = x[end - k] - 128.0;
    xy += a * b;
    xx += a * a;
    yy += b * b;
  }
  return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

// The quietest place near `near`, not below `floor`, where the bytes on
// both sides of the cut lie close to silence, so that the next recording,
// which starts there too, continues without a step.
std::optional<size_t> quietNear(std::span<const uint8_t> x, size_t near, size_t floor) {
  std::optional<size_t> best;
  int quietest = kQuiet + 1;
  for (size_t d = 0; d <= kQuietReach; ++d) {
    for (const size_t i : {near - std::min(d, near), near + d}) {
      if (i < std::max<size_t>(floor, 1) || i >= x.size()) continue;
      const int level = std::max(std::abs(x[i - 1] - 128), std::abs(x[i] - 128));
      if (level < quietest) {
        quietest = level;
        best = i;
      }
    }
  }
  return best;
}

}  // namespace

std::optional<size_t> matchingCut(std::span<const uint8_t> recording, size_t wanted, size_t floor) {
  const size_t n = recording.size();
  if (wanted >= n || n < 2 * kTemplate) return std::nullopt;
  const size_t from = std::max({wanted - std::min(wanted, kReach), floor, kTemplate + 1});
  const size_t to = std::min(wanted + kReach, n - 2);
  if (from > to) return std::nullopt;
  std::array<double, 2 * kReach + 3> score{};
  for (size_t p = from - 1; p <= to + 1; ++p)
    score[p - from + 1] = likeness(recording, p);
  // The repeats are the peaks of the likeness; of those nearly as alike as
  // the best, the nearest to `wanted` wins.
  const auto peak = [&](size_t p) {
    const double s = score[p - from + 1];
    return s >= score[p - from] && s >= score[p - from + 2] ? s : 0.0;
  };
  double top = 0;
  for (size_t p = from; p <= to; ++p)
    top = std::max(top, peak(p));
  const auto distance = [&](size_t q) { return q > wanted ? q - wanted : wanted - q; };
  std::optional<size_t> best;
  for (size_t p = from; p <= to; ++p) {
    if (peak(p) < std::max(kAlike, kNearlyTop * top)) continue;
    if (!best || distance(p) < distance(*best)) best = p;
  }
  if (!best) return std::nullopt;
  return quietNear(recording, *best, floor);
}

}  // namespace celunova
