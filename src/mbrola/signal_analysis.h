// SPDX-License-Identifier: GPL-3.0-or-later
// Measurements on 16-bit speech: the local pitch period by normalised
// autocorrelation, and loudness. The voice generator finds pitch marks with
// them, and the quality checks measure the synthesizer's output with them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace celunova {

struct PeriodEstimate {
  double period = 0;       // samples, with a fraction; 0 when none was found
  double correlation = 0;  // 1 for a perfectly periodic stretch
};

// Which lag stands for the period: over a wide range, the shortest of those
// that correlate almost as well as the best, so that a multiple of the period
// is not taken; over a range narrower than an octave, the best.
enum class LagChoice { kShortestNearlyBest, kBest };

// The period of the stretch of `window` samples centred on `centre`, between
// `shortest` and `longest` samples.
PeriodEstimate estimatePeriod(std::span<const int16_t> samples, int64_t centre, int window,
                              int shortest, int longest,
                              LagChoice choice = LagChoice::kShortestNearlyBest);

// Sample steps that stand out from the waveform around them: a step
// |x[n] - x[n-1]| larger than `ratio` times every other step within `reach`
// samples on either side, and larger than `floor`. A click at a bad join is
// such a step; a burst or a loud onset is not, for its neighbours are steep too.
struct Jumps {
  std::vector<int64_t> at;  // the sample after each such step
  double worst = 0;         // the largest ratio of a step to its neighbours' largest
  int64_t worstAt = -1;
};
Jumps findJumps(std::span<const int16_t> samples, int reach, double ratio, int floor);

// Root mean square of the samples in [first, first + count), clipped to the signal.
double rms(std::span<const int16_t> samples, int64_t first, int64_t count);

}  // namespace celunova
