// SPDX-License-Identifier: GPL-3.0-or-later
// Turning rendered speech into the suite's recordings: silence trimmed at
// both ends, one loudness for every file, 22050 -> 11025 Hz, 8-bit unsigned.
#pragma once

#include <cstdint>
#include <vector>

namespace celunova::soundset {

// Drops leading and trailing samples below the noise floor (a few ms kept).
std::vector<int16_t> trimSilence(const std::vector<int16_t>& samples, int rate);
// Scales to a common RMS level, never clipping.
void normaliseLoudness(std::vector<int16_t>& samples);
// Halves the rate with a small low-pass and converts to unsigned 8-bit.
std::vector<uint8_t> toEightBitHalfRate(const std::vector<int16_t>& samples);
// The two-frequency tone of a telephone key, unsigned 8-bit at 11025 Hz.
std::vector<uint8_t> dtmfTone(double low, double high, int milliseconds);

}  // namespace celunova::soundset
