// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/signal_analysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace celunova {
namespace {

// With a true period of 80, lag 160 correlates about as well. If 160 gives 1.0 and 80 gives 0.95,
// then 80 passes the 0.9 limit and, being shorter, is taken.
constexpr double kNearlyBest = 0.9;

double correlationAt(std::span<const int16_t> x, int64_t centre, int window, int lag) {
  // The two windows together are centred on `centre`: for centre 1000, window 200 and lag 80 they
  // start at 860 and 940 and end before 1140.
  const int64_t first = centre - window / 2 - lag / 2;
  // A pair that runs off the signal counts as uncorrelated, so that lag cannot win.
  if (first < 0 || first + window + lag > static_cast<int64_t>(x.size())) return 0;
  double cross = 0, a = 0, b = 0;
  for (int i = 0; i < window; ++i) {
    const double u = x[static_cast<size_t>(first + i)];
    const double v = x[static_cast<size_t>(first + i + lag)];
    cross += u * v;
    a += u * u;
    b += v * v;
  }
  // Silence has no energy to normalise by and gives 0 instead of a division by zero.
  return a > 0 && b > 0 ? cross / std::sqrt(a * b) : 0;
}

}  // namespace

PeriodEstimate estimatePeriod(std::span<const int16_t> samples, int64_t centre, int window,
                              int shortest, int longest, LagChoice choice) {
  if (shortest < 2 || longest <= shortest || window < 2) return {};
  std::vector<double> r(static_cast<size_t>(longest + 2), 0.0);
  double best = 0;
  // One lag beyond each end is measured too, so that a peak at the edge of the range can be
  // compared with both neighbours. Those two do not count towards `best`. The array has longest +
  // 2 entries for the same reason.
  for (int lag = shortest - 1; lag <= longest + 1; ++lag) {
    r[static_cast<size_t>(lag)] = correlationAt(samples, centre, window, lag);
    if (lag >= shortest && lag <= longest) best = std::max(best, r[static_cast<size_t>(lag)]);
  }
  if (best <= 0) return {};
  const double enough = choice == LagChoice::kBest ? best : kNearlyBest * best;
  for (int lag = shortest; lag <= longest; ++lag) {
    const double here = r[static_cast<size_t>(lag)];
    const double before = r[static_cast<size_t>(lag - 1)];
    const double after = r[static_cast<size_t>(lag + 1)];
    // Only a local peak is accepted: a value still rising towards a lag outside the range is no
    // period, and the search can then end with none.
    if (here < enough || here < before || here < after) continue;
    // A parabola through the peak and its neighbours places it between samples.
    const double curve = before - 2 * here + after;
    // Neighbours of 0.80 and 0.86 around a peak of 0.90 give a curve of -0.14 and a shift of 0.21
    // samples towards the higher one. A flat top gives no shift.
    const double shift = curve < 0 ? 0.5 * (before - after) / curve : 0;
    return {lag + std::clamp(shift, -0.5, 0.5), here};
  }
  return {};
}

Jumps findJumps(std::span<const int16_t> samples, int reach, double ratio, int floor) {
  const auto n = static_cast<int64_t>(samples.size());
  std::vector<int> step(static_cast<size_t>(std::max<int64_t>(n, 1)), 0);
  for (int64_t i = 1; i < n; ++i)
    step[static_cast<size_t>(i)] =
        std::abs(samples[static_cast<size_t>(i)] - samples[static_cast<size_t>(i - 1)]);
  Jumps jumps;
  for (int64_t i = 1; i < n; ++i) {
    const int here = step[static_cast<size_t>(i)];
    // Steps up to `floor` are passed over entirely and do not enter `worst` either.
    if (here <= floor) continue;
    int around = 0;
    for (int64_t k = std::max<int64_t>(1, i - reach); k <= std::min(n - 1, i + reach); ++k) {
      if (k != i) around = std::max(around, step[static_cast<size_t>(k)]);
    }
    // The lower bound of 1 avoids dividing by zero on a flat signal: a lone step of 300 in silence
    // gets the ratio 300.
    const double r = static_cast<double>(here) / std::max(around, 1);
    if (r > jumps.worst) {
      jumps.worst = r;
      jumps.worstAt = i;
    }
    if (r > ratio) jumps.at.push_back(i);
  }
  return jumps;
}

double rms(std::span<const int16_t> samples, int64_t first, int64_t count) {
  const int64_t begin = std::max<int64_t>(0, first);
  // The end comes from the unclipped `first`: -10 with a count of 30 covers samples 0 to 19, and
  // the mean is taken over those 20.
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(samples.size()), first + count);
  if (end <= begin) return 0;
  double sum = 0;
  for (int64_t i = begin; i < end; ++i)
    sum += static_cast<double>(samples[static_cast<size_t>(i)]) * samples[static_cast<size_t>(i)];
  return std::sqrt(sum / static_cast<double>(end - begin));
}

}  // namespace celunova
