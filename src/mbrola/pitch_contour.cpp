// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/pitch_contour.h"

#include <algorithm>

namespace celunova {

void PitchContour::add(double sample, double hertz) {
  // Keeps points_ sorted by time, which the binary search in hertzAt relies on.
  if (!points_.empty()) sample = std::max(sample, points_.back().sample);
  points_.push_back({sample, hertz});
}

double PitchContour::hertzAt(double sample, double fallback) const {
  if (points_.empty()) return fallback;
  // Finds the first point strictly later than `sample`, so b.sample exceeds a.sample below and the
  // division is never by zero. Where several points share a time, the last one added counts from
  // there on.
  const auto after = std::upper_bound(points_.begin(), points_.end(), sample,
                                      [](double s, const Point& p) { return s < p.sample; });
  if (after == points_.begin()) return after->hertz;
  if (after == points_.end()) return points_.back().hertz;
  const Point& a = *(after - 1);
  const Point& b = *after;
  return a.hertz + (b.hertz - a.hertz) * (sample - a.sample) / (b.sample - a.sample);
}

}  // namespace celunova
