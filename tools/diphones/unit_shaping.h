// SPDX-License-Identifier: GPL-3.0-or-later
// From a rendering to a database recording: the unit's phonemes are cut out,
// resampled to 11025 Hz, brought to one loudness and faded in and out over a
// few milliseconds so that units join without clicks.
#pragma once

#include <cstdint>
#include <vector>

#include "espeak_render.h"

namespace celunova::tools {

// The unit's samples (22050 Hz), from the phoneme after `skip` carrier
// phonemes to the first pause after it, or to the end of `keep` phonemes.
std::vector<float> cutUnit(const Rendering& rendering, int skip, int keep);

// The loudest 20 ms of the unit, as a root mean square (full scale = 1).
float peakLoudness(const std::vector<float>& samples);

// 8-bit unsigned samples (silence 128) after multiplying by `gain`, faded in
// and out at both ends.
std::vector<uint8_t> toUnitBytes(const std::vector<float>& samples, float gain);

}  // namespace celunova::tools
