// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_shaping.h"

#include <algorithm>
#include <cmath>

namespace celunova::tools {
namespace {

// Takes a rendering to 8-bit samples in separate steps that share no state: cutUnit turns phoneme
// marks into a sample range, peakLoudness gives a level from which a gain can be chosen, and
// toUnitBytes applies gain and fades. The constants count samples at 11025 Hz, so the last two
// steps expect audio already resampled from what cutUnit returns.
constexpr size_t kFadeIn = 24;   // about 2 ms at 11025 Hz
constexpr size_t kFadeOut = 48;  // about 4 ms
constexpr size_t kWindow = 220;  // 20 ms

bool isPause(const PhonemeMark& mark) {
  return !mark.name.empty() && mark.name[0] == '_';
}

}  // namespace

std::vector<float> cutUnit(const Rendering& rendering, int skip, int keep) {
  const auto& marks = rendering.phonemes;
  int seen = 0;
  size_t first = marks.size();
  for (size_t k = 0; k < marks.size(); ++k) {
    if (isPause(marks[k])) continue;
    // Pauses are not counted: with skip 1 and the marks "_:", "a", "b", the unit starts at "b".
    if (seen++ == skip) {
      first = k;
      break;
    }
  }
  if (first == marks.size()) return {};
  size_t end = rendering.samples.size();
  // `kept` starts at 1 because the first phoneme is already in, so keep 1 ends the unit at the
  // very next mark.
  for (size_t k = first + 1, kept = 1; k < marks.size(); ++k, ++kept) {
    if (isPause(marks[k]) || (keep > 0 && kept == static_cast<size_t>(keep))) {
      end = std::min<size_t>(end, static_cast<size_t>(std::max(marks[k].sample, 0)));
      break;
    }
  }
  // Clamping to `end` keeps the length below from wrapping around.
  const size_t start = std::min<size_t>(static_cast<size_t>(std::max(marks[first].sample, 0)), end);
  std::vector<float> out;
  out.reserve(end - start);
  for (size_t i = start; i < end; ++i)
    out.push_back(rendering.samples[i] / 32768.0f);
  return out;
}

float peakLoudness(const std::vector<float>& samples) {
  float best = 0;
  // Windows overlap by half; a shorter one at the end is averaged over its own length.
  for (size_t at = 0; at < samples.size(); at += kWindow / 2) {
    const size_t end = std::min(samples.size(), at + kWindow);
    double sum = 0;
    for (size_t i = at; i < end; ++i)
      sum += samples[i] * samples[i];
    if (end > at)
      best = std::max(best, static_cast<float>(std::sqrt(sum / static_cast<double>(end - at))));
  }
  return best;
}

std::vector<uint8_t> toUnitBytes(const std::vector<float>& samples, float gain) {
  const size_t n = samples.size();
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) {
    float envelope = 1.0f;
    if (i < kFadeIn) envelope = static_cast<float>(i) / kFadeIn;
    // The last sample gets envelope 0 and lands on 128. In units under 72 samples the two fades
    // overlap, and the smaller factor wins.
    if (n - 1 - i < kFadeOut)
      envelope = std::min(envelope, static_cast<float>(n - 1 - i) / kFadeOut);
    const float v = 128.0f + samples[i] * gain * envelope * 127.0f;
    out[i] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
  return out;
}

}  // namespace celunova::tools
