// SPDX-License-Identifier: GPL-3.0-or-later
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace celunova::tools {
namespace {

// Below this a middle is a pause or a closure: its level is left alone.
constexpr double kQuiet = 0.01;
// Gains stay between 0.5 and 2.
constexpr double kMostGain = 2.0;

// The window is clipped to the recording. An empty one gives 0, which gainFor treats as quiet.
double rmsAround(const std::vector<float>& x, double at, double reach) {
  const auto first = static_cast<long>(std::max(0.0, at - reach));
  const auto last = static_cast<long>(std::min<double>(static_cast<double>(x.size()), at + reach));
  double sum = 0;
  for (long i = first; i < last; ++i)
    sum += x[static_cast<size_t>(i)] * x[static_cast<size_t>(i)];
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
}

// Works on its own copy because nth_element reorders it. With an even count the upper of the two
// middle values is taken.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

// Wanted 0.1 against an actual 0.04 would be 2.5 and is held to 2.
double gainFor(double wanted, double actual) {
  if (wanted < kQuiet || actual < kQuiet) return 1;
  return std::clamp(wanted / actual, 1 / kMostGain, kMostGain);
}

}  // namespace

// Each unit gives one level for its left phone, measured at `start`, and one for its right phone,
// at `end`. The median over all units sharing a phone becomes its target, so that halves of the
// same phone meet at similar levels. `left` and `right` index the table and must be below
// `phones`.
void evenLoudness(std::vector<LevelledUnit>& units, size_t phones, double period) {
  std::vector<std::vector<double>> levels(phones);
  std::vector<double> starts, ends;
  for (const LevelledUnit& u : units) {
    starts.push_back(rmsAround(u.samples, u.start, period));
    ends.push_back(rmsAround(u.samples, u.end, period));
    levels[u.left].push_back(starts.back());
    levels[u.right].push_back(ends.back());
  }
  std::vector<double> wanted(phones);
  for (size_t p = 0; p < phones; ++p)
    wanted[p] = median(levels[p]);
  for (size_t i = 0; i < units.size(); ++i) {
    LevelledUnit& u = units[i];
    const double first = gainFor(wanted[u.left], starts[i]);
    const double last = gainFor(wanted[u.right], ends[i]);
    for (size_t n = 0; n < u.samples.size(); ++n) {
      // The gain slides from `first` to `last` between start and end and stays constant in the
      // margins: with 1 and 2, the midpoint gets 1.5. The lower limit of 1 avoids dividing by
      // zero.
      const double t =
          std::clamp((static_cast<double>(n) - u.start) / std::max(1.0, u.end - u.start), 0.0, 1.0);
      u.samples[n] = static_cast<float>(u.samples[n] * (first + (last - first) * t));
    }
  }
}

void scaleToPeak(std::vector<LevelledUnit>& units, float peak) {
  std::vector<float> magnitudes;
  for (const LevelledUnit& u : units) {
    for (const float s : u.samples)
      magnitudes.push_back(std::fabs(s));
  }
  if (magnitudes.empty()) return;
  // A few stray samples should not set the level of the whole voice.
  const size_t at = magnitudes.size() - 1 - magnitudes.size() / 10000;
  // Of a million magnitudes the 100 largest are passed over; the clamp below catches those that
  // then exceed full scale.
  std::nth_element(magnitudes.begin(), magnitudes.begin() + static_cast<long>(at),
                   magnitudes.end());
  const float level = magnitudes[at];
  // A wholly silent voice has no level to divide by and is left as it is.
  if (level <= 0) return;
  for (LevelledUnit& u : units) {
    for (float& s : u.samples)
      s = std::clamp(s * peak / level, -1.0f, 1.0f);
  }
}

}  // namespace celunova::tools
