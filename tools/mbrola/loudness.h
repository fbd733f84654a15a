// SPDX-License-Identifier: GPL-3.0-or-later
// Evens out the loudness of units that meet: every unit is scaled, by a gain
// that runs linearly from its start to its end, so that each phone's middle
// is as loud in every unit that holds it (the median over those units).
// Then the whole voice is scaled to one peak level, with headroom for the
// overlap-add of raised pitch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace celunova::tools {

struct LevelledUnit {
  uint16_t left = 0;
  uint16_t right = 0;
  std::vector<float> samples;  // the recording, full scale 1
  double start = 0;            // the phones' middles within it
  double end = 0;
};

void evenLoudness(std::vector<LevelledUnit>& units, size_t phones, double period);
void scaleToPeak(std::vector<LevelledUnit>& units, float peak);

}  // namespace celunova::tools
