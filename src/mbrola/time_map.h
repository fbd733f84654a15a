// SPDX-License-Identifier: GPL-3.0-or-later
// Maps output time onto a unit's recording for one half of a phone. The
// stretch of `protect` samples next to the phone's boundary (where bursts and
// formant transitions are) keeps its natural speed as long as the half is
// long enough; the rest, towards the steady middle of the phone, takes up
// the change of duration. Outside its output range the map goes on at
// natural speed, for the joins' cross-fades.
#pragma once

namespace celunova {

struct TimeMap {
  double outStart = 0;  // output samples
  double outEnd = 0;
  double unitStart = 0;  // samples of the unit's recording
  double unitEnd = 0;
  double protect = 0;
  bool boundaryAtStart = false;  // else at the end

  double unitTime(double out) const;
};

}  // namespace celunova
