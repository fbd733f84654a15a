// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_shaping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace celunova::soundset {
namespace {

constexpr int kFloor = 400;  // about -38 dB: below this is breath and hiss
constexpr double kTargetRms = 5500.0;
constexpr int kOutputRate = 11025;

// Maps the 16-bit range onto 0..255 with silence at 128. The clamp matters at the top: 32767 / 256
// rounds to 128, which would give 256 and wrap to 0.
uint8_t toUnsigned(double v) {
  return static_cast<uint8_t>(std::clamp(std::lround(v / 256.0) + 128, 0L, 255L));
}

}  // namespace

std::vector<int16_t> trimSilence(const std::vector<int16_t>& samples, int rate) {
  const auto loud = [](int16_t s) { return std::abs(static_cast<int>(s)) > kFloor; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) return {};
  // base() of the reverse iterator points one past the last loud sample, which makes it the end of
  // a half-open range.
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  const std::ptrdiff_t margin = rate / 200;  // 5 ms, so onsets keep their attack
  // The margin is cut to what exists on each side, so the range stays inside the recording.
  const auto from = first - std::min(margin, first - samples.begin());
  const auto to = last + std::min(margin, samples.end() - last);
  return std::vector<int16_t>(from, to);
}

void normaliseLoudness(std::vector<int16_t>& samples) {
  if (samples.empty()) return;
  double sum = 0;
  // Starting at 1 keeps the division by peak defined.
  int peak = 1;
  for (const int16_t s : samples) {
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
  // Near-silence is left alone instead of being amplified by a huge gain.
  if (rms < 1) return;
  // The smaller gain wins. With RMS 1000 and peak 8000 the target asks for 5.5 but the peak allows
  // 4, so the file ends at RMS 4000 and peak 32000.
  const double gain = std::min(kTargetRms / rms, 32000.0 / peak);
  for (int16_t& s : samples)
    s = static_cast<int16_t>(std::lround(s * gain));
}

std::vector<uint8_t> toEightBitHalfRate(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  out.reserve(samples.size() / 2 + 1);
  const auto at = [&](size_t i) { return i < samples.size() ? samples[i] : 0; };
  // Keeps the even samples, each averaged with its neighbours in weights 1-2-1; a neighbour beyond
  // either end counts as 0. Five samples give three.
  for (size_t i = 0; i < samples.size(); i += 2) {
    const double prev = i > 0 ? samples[i - 1] : 0;
    out.push_back(toUnsigned((prev + 2.0 * samples[i] + at(i + 1)) / 4.0));
  }
  return out;
}

std::vector<uint8_t> dtmfTone(double low, double high, int milliseconds) {
  const int n = kOutputRate * milliseconds / 1000;
  const int fade = kOutputRate / 200;
  std::vector<uint8_t> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kOutputRate;
    // Ramps up over the first 55 samples and down over the last 55, reaching 0 at both ends so the
    // tone does not click.
    const double envelope =
        std::min({1.0, i / static_cast<double>(fade), (n - 1 - i) / static_cast<double>(fade)});
    const double v =
        std::sin(2 * std::numbers::pi * low * t) + std::sin(2 * std::numbers::pi * high * t);
    // Two sines add up to at most 2, so 0.45 keeps the peak within 90 % of full scale.
    out[static_cast<size_t>(i)] = toUnsigned(v * 0.45 * 32767 * envelope);
  }
  return out;
}

}  // namespace celunova::soundset
