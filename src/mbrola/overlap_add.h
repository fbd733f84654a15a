// SPDX-License-Identifier: GPL-3.0-or-later
// The output side of pitch-synchronous overlap-add: frames of a recording,
// each cut around a pitch mark with a Hann window that reaches to the
// neighbouring marks, are added at output positions; samples that no later
// frame can reach are handed out as 16-bit samples.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace celunova {

struct Frame {
  std::span<const int16_t> recording;
  int64_t mark = 0;  // centre, a sample of the recording
  int left = 0;      // window half-widths in samples, at most kMaxFrameReach
  int right = 0;
  float gain = 1;
  bool reversed = false;  // played backwards (a repeated noise frame)
};

inline constexpr int kMaxFrameReach = 400;

class OverlapAdd {
 public:
  // Adds the frame centred at output sample `at` (not before `final()`).
  void add(const Frame& frame, int64_t at);
  // Hands out the samples before `upTo`, as many as `out` holds; returns the count.
  size_t take(int64_t upTo, std::span<int16_t> out);
  // Every sample before this one has been handed out.
  int64_t final() const { return base_; }

 private:
  std::vector<float> pending_;  // output samples from base_ on
  int64_t base_ = 0;
};

}  // namespace celunova
