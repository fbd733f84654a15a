// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound device's conversion adds before a sound is heard: from a
// fresh stream, the device's first piece (512 frames) and a whole block (8192
// bytes) of each format the program plays, into 16-bit mono at 22050 Hz.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/sample_converter.h"
#include "platform/sdl_audio_device.h"
#include "platform/tone_test_support.h"
#include "sound/sound_blocks.h"

namespace celunova {
namespace {

void fromAFreshStream(benchmark::State& state, WaveFormat format) {
  std::vector<uint8_t> bytes = testing::sineBytes(441, 1, format);
  const auto frames = static_cast<size_t>(state.range(0));
  bytes.resize(std::min(kBlockBytes, frames * static_cast<size_t>(format.bytesPerFrame())));
  SampleConverter converter;
  std::vector<int16_t> out;
  for (auto _ : state) {
    converter.start(format, SdlAudioDevice::kRate);
    out.clear();
    converter.convert(bytes, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["samples_out"] = static_cast<double>(out.size());
}

// 512 frames: the first piece; 8192: a whole block of 8-bit mono.
#define CELUNOVA_CONVERSION(name, format)           \
  BENCHMARK_CAPTURE(fromAFreshStream, name, format) \
      ->Arg(512)                                    \
      ->Arg(8192)                                   \
      ->Unit(benchmark::kMicrosecond)
CELUNOVA_CONVERSION(recording_11025_8bit, (WaveFormat{11025, 8, 1}));
CELUNOVA_CONVERSION(iriel_16000_16bit, (WaveFormat{16000, 16, 1}));
CELUNOVA_CONVERSION(espeak_22050_16bit, (WaveFormat{22050, 16, 1}));
CELUNOVA_CONVERSION(stereo_44100_16bit, (WaveFormat{44100, 16, 2}));

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
