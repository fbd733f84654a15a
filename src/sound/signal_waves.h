// SPDX-License-Identifier: GPL-3.0-or-later
// The two signal sounds, built in memory as 8-bit mono 11025 Hz wave images:
// the tick (a short noise burst for progress) and the tone (a short triangle
// note of about 1378 Hz for a limit or a refused key). `divisor` is 1, or 2
// for the short variants.
#pragma once

#include <cstdint>
#include <vector>

namespace celunova {

// The noise comes from a fixed seed, so every run sounds (and records) alike.
std::vector<uint8_t> makeTickWave(int divisor);
std::vector<uint8_t> makeToneWave(int divisor);

// `ms` of a square wave of `hz` as raw 8-bit mono 11025 Hz samples: each
// period of 11025 / hz samples half at level 96, half at 160 (the braille
// keyboard's mode tones).
std::vector<uint8_t> makeSquareSamples(int hz, int ms);

}  // namespace celunova
