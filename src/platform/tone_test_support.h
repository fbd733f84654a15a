// SPDX-License-Identifier: GPL-3.0-or-later
// Test signals for the sound conversion: a sine in the bytes of any wave
// format, and the zero crossings that tell its pitch after conversion.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "sound/wave_format.h"

namespace celunova::testing {

// `seconds` of a half-scale sine at `hz`, every channel alike.
inline std::vector<uint8_t> sineBytes(double hz, double seconds, const WaveFormat& format) {
  std::vector<uint8_t> bytes;
  const auto count = static_cast<int>(seconds * format.rate);
  for (int i = 0; i < count; ++i) {
    const double x = 0.5 * std::sin(2 * std::numbers::pi * hz * i / format.rate);
    for (int c = 0; c < format.channels; ++c) {
      if (format.bits == 8) {
        bytes.push_back(static_cast<uint8_t>(std::lround(128 + 127 * x)));
      } else {
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767 * x)));
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
      }
    }
  }
  return bytes;
}

inline int zeroCrossings(const std::vector<int16_t>& samples) {
  int count = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    count += (samples[i - 1] < 0) != (samples[i] < 0);
  return count;
}

}  // namespace celunova::testing
