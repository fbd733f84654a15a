// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's voice settings ([SERVFALA] VELOCIDADE and TOM) on each
// backend's own scale, so that one setting sounds alike in every family.
// Rate: -10..10 around the voice's normal speed, SAPI 5's scale (10 is three
// times as fast, -10 a third); in the SAPI 4 family a rate above 10 is
// words per minute, as SAPI 4 engines took it. Pitch: -10..10 around the
// voice's normal pitch; in the SAPI 4 family a pitch above 10 is a base
// frequency in hertz. 0 always keeps the voice's own.
#pragma once

namespace celunova {

// 3^(rate / 10), the rate held to -10..10.
double rateFactor(int rate);

// espeak-ng's words per minute (80..450; 175 is its normal).
int espeakWordsPerMinute(int rate);

// espeak-ng's pitch (0..100; 50 is its normal).
int espeakPitch(int pitch);

// SSIP's RATE (-100..100; 0 is the module's normal).
int ssipRate(int rate);

}  // namespace celunova
