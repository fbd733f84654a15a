// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/signal_waves.h"

#include <gtest/gtest.h>

#include "sound/wave_format.h"

namespace celunova {
namespace {

// Parses the generated tone and tick images back and checks their samples from the parsed data
// offset. Each test repeats its checks for divisors 1 and 2, so the halved wave must keep the
// shape of the full one. Both sounds must end at 128, the silence level of unsigned 8-bit data.
TEST(SignalWaves, ToneIsATriangleEndingInSilence) {
  for (const int divisor : {1, 2}) {
    const std::vector<uint8_t> wave = makeToneWave(divisor);
    WaveData data;
    ASSERT_TRUE(parseWave(wave, data));
    EXPECT_EQ(data.format, (WaveFormat{11025, 8, 1}));
    ASSERT_EQ(data.length, 512u / divisor);
    const uint8_t* s = wave.data() + data.offset;
    const uint8_t pattern[8] = {128, 112, 96, 80, 64, 80, 96, 112};
    for (size_t i = 0; i + 1 < data.length; ++i)
      ASSERT_EQ(s[i], pattern[i % 8]) << i;
    EXPECT_EQ(s[data.length - 1], 128);
  }
}

TEST(SignalWaves, TickIsAQuarterOfNoiseThenSilence) {
  for (const int divisor : {1, 2}) {
    const std::vector<uint8_t> wave = makeTickWave(divisor);
    WaveData data;
    ASSERT_TRUE(parseWave(wave, data));
    const size_t n = 256u / divisor;
    ASSERT_EQ(data.length, n);
    const uint8_t* s = wave.data() + data.offset;
    bool varied = false;
    for (size_t i = 0; i < n / 4; ++i) {
      ASSERT_GE(s[i], 128);
      ASSERT_LE(s[i], 187);
      // A constant level would pass the two range checks alone.
      varied = varied || s[i] != s[0];
    }
    EXPECT_TRUE(varied);
    for (size_t i = n / 4; i < n; ++i)
      ASSERT_EQ(s[i], 128) << i;
  }
  // Two calls must give identical bytes, so the noise is repeatable.
  EXPECT_EQ(makeTickWave(1), makeTickWave(1));
}

}  // namespace
}  // namespace celunova
