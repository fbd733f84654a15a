// SPDX-License-Identifier: GPL-3.0-or-later
// Loudness and voicing of speech, one frame a millisecond, for finding where
// phones really begin and end. The pitch period is known at every moment
// (steady in a rendering, the phone text's contour in synthesized speech),
// so voicing is how well each stretch repeats after that period. The voice
// generator places phone boundaries with it, and the quality check measures
// the synthesized phones with the same yardstick.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace celunova::tools {

struct TrackFrame {
  double rms = 0;
  bool voiced = false;
};

class SpeechTrack {
 public:
  // `periodAt` gives the pitch period, in samples, at a sample.
  SpeechTrack(std::span<const int16_t> samples, int rate,
              const std::function<double(double)>& periodAt);

  int frameOf(double sample) const;
  double sampleOf(int frame) const { return static_cast<double>(frame) * step_; }
  int frames() const { return static_cast<int>(frames_.size()); }
  const TrackFrame& at(int frame) const;
  // The median loudness of the frames in [from, to) samples.
  double medianRms(double from, double to) const;

 private:
  void dropBlips();

  std::vector<TrackFrame> frames_;
  double step_;
};

}  // namespace celunova::tools
