// SPDX-License-Identifier: GPL-3.0-or-later
// The pitch of speech in a 16-bit mono wave file, every 10 ms:
//   pitch_track FILE.wav
// prints "MS HZ" lines, HZ 0 where the sound is quiet or does not repeat
// (unvoiced). The end-to-end cases judge rising and falling tunes with it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "mbrola/signal_analysis.h"
#include "sound/wave_format.h"

using namespace celunova;

namespace {

constexpr int kStepMs = 10;
constexpr int kWindowMs = 30;
constexpr double kLowestHz = 60, kHighestHz = 500;
constexpr double kQuiet = 300;   // root mean square below it is silence
constexpr double kVoiced = 0.8;  // correlation at the period for a voiced frame

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: pitch_track FILE.wav\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  WaveData wave;
  if (!parseWave(bytes, wave) || wave.format.bits != 16 || wave.format.channels != 1) {
    std::fprintf(stderr, "pitch_track: %s is not a 16-bit mono wave file\n", argv[1]);
    return 1;
  }
  std::vector<int16_t> samples(wave.available / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<int16_t>(bytes[wave.offset + 2 * i] | bytes[wave.offset + 2 * i + 1] << 8);
  const int rate = wave.format.rate;
  const int window = rate * kWindowMs / 1000;
  const int shortest = static_cast<int>(rate / kHighestHz),
            longest = static_cast<int>(rate / kLowestHz);
  const int64_t step = rate * kStepMs / 1000;
  for (int64_t at = 0; at < static_cast<int64_t>(samples.size()); at += step) {
    double hz = 0;
    if (rms(samples, at - window / 2, window) >= kQuiet) {
      const PeriodEstimate e = estimatePeriod(samples, at, window, shortest, longest);
      if (e.period > 0 && e.correlation >= kVoiced) hz = rate / e.period;
    }
    std::printf("%lld %.1f\n", static_cast<long long>(at * 1000 / rate), hz);
  }
  return 0;
}
