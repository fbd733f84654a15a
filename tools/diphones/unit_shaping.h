// SPDX-License-Identifier: GPL-3.0-or-later
// From a rendering to a database recording. Units are spoken one after
// another with nothing between them, so each is cut where the next can take
// over without a seam: in voiced sound at the start of a pitch period, on a
// rising zero crossing at the same point of the period in every unit (the
// voice's pitch is flat, so periods on both sides of a join are equally long
// and in phase); a voiceless stop begins with its closure; other voiceless
// edges lie on a zero crossing. No unit is faded in or out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "espeak_render.h"

namespace celunova::tools {

// A rendering resampled to the database's rate, its phoneme marks with it.
struct UnitRendering {
  int rate = 0;
  std::vector<float> samples;  // full scale 1
  std::vector<int16_t> pcm;    // the same, for the voicing and pitch analysis
  std::vector<PhonemeMark> phonemes;
};

UnitRendering resampleRendering(const Rendering& rendering, int fromRate, int toRate);

// The unit's samples: from the phoneme after `skip` carrier phonemes to the
// first pause after it, or to the end of `keep` phonemes; `period` is the
// voice's pitch period in samples. Units without a carrier (skip 0) begin
// where their sound has grown to full strength, so that they can follow
// another vowel. Empty when the phonemes are not there.
std::vector<float> cutUnit(const UnitRendering& rendering, double period, int skip, int keep);

// The loudest 20 ms of the unit, as a root mean square (full scale = 1).
float peakLoudness(const std::vector<float>& samples);

// 8-bit unsigned samples (silence 128) after multiplying by `gain`.
std::vector<uint8_t> toUnitBytes(const std::vector<float>& samples, float gain);

}  // namespace celunova::tools
