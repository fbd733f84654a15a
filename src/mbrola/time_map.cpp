// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/time_map.h"

#include <algorithm>

namespace celunova {

double TimeMap::unitTime(double out) const {
  if (out <= outStart) return unitStart - (outStart - out);
  if (out >= outEnd) return unitEnd + (out - outEnd);
  const double outLength = outEnd - outStart;
  const double unitLength = unitEnd - unitStart;
  // Never more than either side has. When the whole output half is kept, the branch below is not
  // reached and its divisor cannot be zero.
  const double kept = std::min({protect, outLength, unitLength});
  // Distance from the boundary, in output and then in unit samples.
  const double fromBoundary = boundaryAtStart ? out - outStart : outEnd - out;
  double unitDistance = fromBoundary;
  if (fromBoundary > kept) {
    // With 100 output samples for 60 of the unit and 20 protected, distance 60 gives 20 + 40 * 40
    // / 80 = 40.
    unitDistance = kept + (fromBoundary - kept) * (unitLength - kept) / (outLength - kept);
  }
  return boundaryAtStart ? unitStart + unitDistance : unitEnd - unitDistance;
}

}  // namespace celunova
