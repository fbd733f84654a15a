// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_track.h"

#include <algorithm>
#include <cmath>

#include "mbrola/signal_analysis.h"

namespace celunova::tools {
namespace {

constexpr double kVoicedCorrelation = 0.6;
constexpr double kQuietVoicing = 0.9;
constexpr double kSilentRms = 150;    // about -47 dB of full scale
constexpr double kVoicedShare = 0.1;  // of the loudest frame nearby
constexpr long kNearbyFrames = 100;
constexpr int kShortestVoicingMs = 5;

}  // namespace

SpeechTrack::SpeechTrack(std::span<const int16_t> samples, int rate,
                         const std::function<double(double)>& periodAt)
    : step_(rate / 1000.0) {
  std::vector<int> periods;
  for (double at = 0; at < static_cast<double>(samples.size()); at += step_) {
    const int p = static_cast<int>(std::lround(periodAt(at)));
    TrackFrame f;
    f.rms = rms(samples, static_cast<int64_t>(at) - p, 2 * p);
    frames_.push_back(f);
    periods.push_back(p);
  }
  // Noise that happens to repeat, far below the voice nearby, is not voicing,
  // but the quiet voicing of a closure repeats almost perfectly; "nearby"
  // keeps the yardstick the same in a carrier word and in a sentence.
  const auto n = static_cast<long>(frames_.size());
  for (long i = 0; i < n; ++i) {
    const double level = frames_[static_cast<size_t>(i)].rms;
    if (level <= kSilentRms) continue;
    double loudest = 0;
    for (long k = std::max(0L, i - kNearbyFrames); k < std::min(n, i + kNearbyFrames); ++k)
      loudest = std::max(loudest, frames_[static_cast<size_t>(k)].rms);
    const int p = periods[static_cast<size_t>(i)];
    const auto centre = static_cast<int64_t>(static_cast<double>(i) * step_);
    const double repeat = estimatePeriod(samples, centre, 2 * p, p - 3, p + 3).correlation;
    frames_[static_cast<size_t>(i)].voiced =
        level > kVoicedShare * loudest ? repeat > kVoicedCorrelation : repeat > kQuietVoicing;
  }
  dropBlips();
}

// A few milliseconds of noise that happen to repeat are not voicing.
void SpeechTrack::dropBlips() {
  const int n = frames();
  for (int f = 0; f < n;) {
    if (!frames_[static_cast<size_t>(f)].voiced) {
      ++f;
      continue;
    }
    const int first = f;
    while (f < n && frames_[static_cast<size_t>(f)].voiced)
      ++f;
    if (f - first < kShortestVoicingMs) {
      for (int k = first; k < f; ++k)
        frames_[static_cast<size_t>(k)].voiced = false;
    }
  }
}

int SpeechTrack::frameOf(double sample) const {
  return std::clamp(static_cast<int>(std::lround(sample / step_)), 0, std::max(0, frames() - 1));
}

const TrackFrame& SpeechTrack::at(int frame) const {
  return frames_[static_cast<size_t>(std::clamp(frame, 0, frames() - 1))];
}

double SpeechTrack::medianRms(double from, double to) const {
  std::vector<double> values;
  for (int f = frameOf(from); f < frameOf(to); ++f)
    values.push_back(at(f).rms);
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

}  // namespace celunova::tools
