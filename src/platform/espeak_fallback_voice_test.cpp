// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/espeak_fallback_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

#include "sound/wave_format.h"

namespace celunova {
namespace {

// The message the voice exists for is heard, and the program's locale
// survives the library's start (which sets its own character locale).
TEST(EspeakFallbackVoice, SpeaksAndKeepsTheLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  EspeakFallbackVoice voice;
  const std::vector<uint8_t> image = voice.render("Erro de inicializa\xE7\xE3o: 1");
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  WaveData wave;
  ASSERT_TRUE(parseWave(image, wave));
  EXPECT_EQ(wave.format.bits, 16);
  EXPECT_EQ(wave.format.channels, 1);
  // More than half a second, and not silence.
  EXPECT_GT(wave.length, static_cast<size_t>(wave.format.rate));
  int loudest = 0;
  for (size_t i = wave.offset; i + 1 < wave.offset + wave.available; i += 2) {
    const auto sample = static_cast<int16_t>(image[i] | (image[i + 1] << 8));
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(loudest, 1000);
}

}  // namespace
}  // namespace celunova
