// SPDX-License-Identifier: GPL-3.0-or-later
// Pitch marks of a rendering with one steady pitch period. In voiced
// stretches a mark sits at each peak of the fundamental, from the first
// period of the stretch to its last, found from the phase of the fundamental
// around it, so that every unit is marked at the same point of the period and
// units cut apart add in phase when they join. Between voiced stretches marks
// keep the period's spacing as frames of noise or silence.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "mbrola/voice_data.h"
#include "speech_track.h"

namespace celunova::tools {

std::vector<VoiceMark> findPitchMarks(std::span<const int16_t> samples, const SpeechTrack& track,
                                      double period);

// The rendering's pitch period in samples: the median over its voiced frames.
double steadyPeriod(std::span<const int16_t> samples, int rate);

}  // namespace celunova::tools
