// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/speech_compression.h"

#include <gtest/gtest.h>

#include <vector>

namespace celunova {
namespace {

// A voiced sound: one peak of `peak` every `period` samples, quiet between.
std::vector<uint8_t> pulses(size_t n, size_t period) {
  std::vector<uint8_t> s(n, 140);
  for (size_t i = 0; i < n; i += period)
    s[i] = 250;
  return s;
}

TEST(SpeechCompression, DropsEveryOtherPitchPeriod) {
  std::vector<uint8_t> s = pulses(8000, 100);
  const size_t n = compressSpeech(s.data(), s.size(), 8, 11025);
  // The head up to the first peak stays, then half of the periods.
  EXPECT_GT(n, 3900u);
  EXPECT_LT(n, 4600u);
  // The kept periods still run peak to peak: the pitch is unchanged.
  size_t last = 0;
  std::vector<size_t> gaps;
  for (size_t i = 201; i < n - 200; ++i) {
    if (s[i] == 250) {
      if (last) gaps.push_back(i - last);
      last = i;
    }
  }
  ASSERT_FALSE(gaps.empty());
  for (const size_t g : gaps)
    EXPECT_TRUE(g == 100 || g == 1) << g;
}

TEST(SpeechCompression, ShortBlocksStayAsTheyAre) {
  std::vector<uint8_t> s = pulses(999, 100);
  const std::vector<uint8_t> before = s;
  EXPECT_EQ(compressSpeech(s.data(), s.size(), 8, 11025), 999u);
  EXPECT_EQ(s, before);
}

TEST(SpeechCompression, SixteenBitBecomesUnsignedEightBit) {
  // Samples 0x7F00 and 0x8100 (most and least positive high bytes).
  std::vector<uint8_t> s = {0x00, 0x7F, 0x00, 0x81, 0x00, 0x00};
  EXPECT_EQ(compressSpeech(s.data(), s.size(), 16, 16000), 3u);
  EXPECT_EQ(s[0], 0xFF);
  EXPECT_EQ(s[1], 0x01);
  EXPECT_EQ(s[2], 0x80);
}

}  // namespace
}  // namespace celunova
