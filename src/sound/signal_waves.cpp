// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/signal_waves.h"

#include <algorithm>
#include <random>

#include "sound/wave_format.h"

namespace celunova {

// Computes unsigned 8-bit samples around the rest level 128. Tick and tone are returned as
// complete wave images, the square wave as bare samples.
std::vector<uint8_t> makeTickWave(int divisor) {
  std::vector<uint8_t> samples(static_cast<size_t>(256 / divisor), 128);
  std::minstd_rand noise(1378);
  std::uniform_int_distribution<int> level(128, 187);
  // Noise fills the first quarter, 64 of 256 samples for divisor 1; the rest stays silent.
  for (size_t i = 0; i < samples.size() / 4; ++i)
    samples[i] = static_cast<uint8_t>(level(noise));
  return makeWaveImage(samples, WaveFormat{});
}

std::vector<uint8_t> makeToneWave(int divisor) {
  static constexpr uint8_t kTriangle[8] = {128, 112, 96, 80, 64, 80, 96, 112};
  std::vector<uint8_t> samples(static_cast<size_t>(512 / divisor));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = kTriangle[i % 8];
  // The last triangle sample would be 112; ending at rest avoids a step.
  samples.back() = 128;
  return makeWaveImage(samples, WaveFormat{});
}

std::vector<uint8_t> makeSquareSamples(int hz, int ms) {
  const int rate = WaveFormat{}.rate;
  // Guards against division by zero and a period too short to halve. For 1000 Hz it is 11 samples,
  // 5 low and 6 high.
  const size_t period = static_cast<size_t>(std::max(2, rate / std::max(hz, 1)));
  std::vector<uint8_t> samples(static_cast<size_t>(rate) * static_cast<size_t>(ms) / 1000);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = i % period < period / 2 ? 96 : 160;
  return samples;
}

}  // namespace celunova
