// SPDX-License-Identifier: GPL-3.0-or-later
// Measures how well synthesized speech follows its phone text, from the
// samples alone: the pitch at every pitch point, the length of every phone
// that voicing sets apart from its neighbours (a vowel between voiceless
// consonants, a voiceless consonant between vowels), loudness dips inside
// vowels, steps that stand out from the waveform around them, clipping.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mbrola/phone_line.h"

namespace celunova::tools {

struct Quality {
  int pitchPoints = 0;         // measured (voiced where they fall)
  int pitchSkipped = 0;        // on voiceless phones
  int pitchUnclear = 0;        // the speech does not repeat near the point's period
  double worstPitchError = 0;  // percent
  double meanPitchError = 0;
  std::string worstPitchAt;
  int timedPhones = 0;
  double worstDurationError = 0;  // milliseconds
  double meanDurationError = 0;
  std::string worstDurationAt;
  int vowels = 0;
  int nearSilentDips = 0;  // a vowel's loudness falls below -20 dB of its median
  double worstDipDb = 0;   // the deepest dip of any vowel
  std::string worstDipAt;
  int jumps = 0;
  double worstJump = 0;  // a step over its neighbours' largest
  int clipped = 0;
  double peakDb = -120;
  std::vector<std::string> details;  // one line for every measurement
};

// `defaultHertz`: the voice's pitch where the phones have no points.
Quality measureQuality(std::span<const int16_t> samples, const std::vector<Phone>& phones, int rate,
                       double defaultHertz);
// Adds one utterance's figures into a running total.
void addQuality(Quality& total, const Quality& one);

}  // namespace celunova::tools
