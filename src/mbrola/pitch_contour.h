// SPDX-License-Identifier: GPL-3.0-or-later
// The pitch of an utterance as a line through its pitch points: linear
// between two points, level before the first and after the last. Points come
// in time order (a point earlier than the last one is moved up to it).
#pragma once

#include <vector>

namespace celunova {

class PitchContour {
 public:
  void add(double sample, double hertz);
  bool empty() const { return points_.empty(); }
  // The time of the last point: the contour is final up to there.
  double lastSample() const { return points_.empty() ? 0 : points_.back().sample; }
  // `fallback` when there are no points at all.
  double hertzAt(double sample, double fallback) const;

 private:
  struct Point {
    double sample;
    double hertz;
  };
  std::vector<Point> points_;
};

}  // namespace celunova
