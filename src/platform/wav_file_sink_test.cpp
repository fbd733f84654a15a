// SPDX-License-Identifier: GPL-3.0-or-later
// The --audio-out file on the virtual clock, driven through the real speech
// path: the tone's pitch, a letter where it belongs, silence after a key.
#include "platform/wav_file_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "speech/speech_test_support.h"

namespace celunova {
namespace {

using testing::SpeechRig;

// Plays sounds through a SpeechRig that has a WavFileSink as its audio device, then reads the WAV
// file back and measures it. Each test advances the virtual clock, makes a sound, calls finish()
// to write out what is still queued, and only then calls readOut(). Seconds become sample indexes
// through kRate, so the levels around a sound show where it lies on the timeline.
struct Recorded {
  std::vector<int16_t> samples;
  double seconds(size_t i) const { return static_cast<double>(i) / WavFileSink::kRate; }
  // RMS level over [from, to) seconds.
  double level(double from, double to) const {
    const auto a = static_cast<size_t>(from * WavFileSink::kRate);
    const auto b = std::min(samples.size(), static_cast<size_t>(to * WavFileSink::kRate));
    double sum = 0;
    for (size_t i = a; i < b; ++i)
      sum += static_cast<double>(samples[i]) * samples[i];
    // A range that is empty or starts past the end counts as silence instead of dividing by zero.
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
  }
};

Recorded readOut(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  WaveData wave;
  EXPECT_TRUE(parseWave(bytes, wave));
  EXPECT_EQ(wave.format, (WaveFormat{WavFileSink::kRate, 16, 1}));
  Recorded r;
  for (size_t i = wave.offset; i + 1 < wave.offset + wave.available; i += 2) {
    // The low byte comes first and the cast restores the sign: bytes 0x00 0xFF make 0xFF00, which
    // is -256.
    r.samples.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return r;
}

class AudioOut : public ::testing::Test {
 protected:
  // Members are initialised in this order. The factory given to rig uses path and sets sink, so
  // both stand before it. sink only observes; ownership passes on with the returned pointer.
  std::string path = testing::tempPath("out.wav");
  WavFileSink* sink = nullptr;
  SpeechRig rig{"", [this](Clock& clock) {
                  auto s = std::make_unique<WavFileSink>(clock, path);
                  sink = s.get();
                  return s;
                }};
};

TEST_F(AudioOut, ToneHasItsPitchAfterTheSilenceBeforeIt) {
  rig.console.delay(200);
  rig.speech.playClick();
  sink->finish();
  const Recorded out = readOut(path);
  ASSERT_GT(out.samples.size(), static_cast<size_t>(0.2 * WavFileSink::kRate));
  EXPECT_LT(out.level(0, 0.19), 1.0) << "silence before the tone";
  // Count downward crossings of the tone's middle over its 512 samples, but
  // for a millisecond at either end, where the resampler's filter rings.
  const size_t edge = WavFileSink::kRate / 1000;
  const auto from = static_cast<size_t>(0.2 * WavFileSink::kRate) + edge;
  // 512 samples at 11025 Hz become 1024 at 22050 Hz; without the 22 at either end, 980 remain.
  const size_t length = 512 * WavFileSink::kRate / 11025 - 2 * edge;
  int crossings = 0;
  for (size_t i = from + 1; i < from + length; ++i) {
    const int middle = -8 * 256;  // the triangle runs 128..64, centred at 96
    if (out.samples[i - 1] >= middle && out.samples[i] < middle) ++crossings;
  }
  const double hz =
      crossings * static_cast<double>(WavFileSink::kRate) / static_cast<double>(length);
  // One crossing more or less shifts the result by 22050 / 980 = 22.5 Hz, which the tolerance of
  // 40 allows for.
  EXPECT_NEAR(hz, 1378, 40);
}

TEST_F(AudioOut, LetterSoundsSitOnTheTimeline) {
  rig.console.delay(500);
  rig.speech.speakChar('a');
  // The virtual clock moves on while the letter is spoken, so the time now marks the letter's end.
  const double end = static_cast<double>(rig.clock.nowMs()) / 1000;
  rig.console.delay(300);
  sink->finish();
  const Recorded out = readOut(path);
  EXPECT_LT(out.level(0, 0.49), 1.0);
  EXPECT_GT(out.level(0.5, end), 1000) << "the letter a";
  EXPECT_LT(out.level(end + 0.01, end + 0.3), 1.0);
}

TEST_F(AudioOut, AKeyCutsSpeechToSilence) {
  rig.backend.keyAt(300, 'x');
  rig.speech.speakText("*****");
  sink->finish();
  const Recorded out = readOut(path);
  EXPECT_GT(out.level(0.1, 0.29), 1000) << "speaking before the key";
  EXPECT_LT(out.level(0.31, out.seconds(out.samples.size())), 1.0) << "silent after the key";
  // The key comes at 0.3 s. A longer file would mean that speech was still queued when finish()
  // ran.
  EXPECT_LT(out.seconds(out.samples.size()), 0.35);
}

}  // namespace
}  // namespace celunova
