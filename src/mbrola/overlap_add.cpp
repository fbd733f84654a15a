// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/overlap_add.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace celunova {
namespace {

// Mixes windowed frames into a float buffer and hands the sums out as 16-bit samples. add()
// accumulates around an output position; take() removes samples from the front and advances base_
// by as many, so pending_[0] stays output sample base_. A frame's part before base_ is dropped, so
// take() must not be asked for samples that a later frame still reaches.
constexpr int kWindowSteps = 512;

// The rising half of a Hann window, 0 at index 0 to 1 at kWindowSteps.
const std::array<float, kWindowSteps + 1>& risingHalf() {
  static const auto table = [] {
    std::array<float, kWindowSteps + 1> t{};
    for (int i = 0; i <= kWindowSteps; ++i)
      t[i] = static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / kWindowSteps));
    return t;
  }();
  return table;
}

}  // namespace

void OverlapAdd::add(const Frame& frame, int64_t at) {
  const auto& window = risingHalf();
  const int left = std::clamp(frame.left, 1, kMaxFrameReach);
  const int right = std::clamp(frame.right, 1, kMaxFrameReach);
  const int64_t first = std::max(at - left, base_);
  const int64_t last = at + right;  // exclusive
  if (last <= first) return;
  const size_t needed = static_cast<size_t>(last - base_);
  if (pending_.size() < needed) pending_.resize(needed, 0.0f);
  const auto size = static_cast<int64_t>(frame.recording.size());
  for (int64_t o = first; o < last; ++o) {
    const int64_t k = o - at;  // -left .. right-1
    // A reversed frame is mirrored about its mark: k = -3 reads mark + 3.
    const int64_t source = frame.reversed ? frame.mark - k : frame.mark + k;
    if (source < 0 || source >= size) continue;
    // The weight is 0 at -left, 1 at the mark and falls again towards right. With left = 100, k =
    // -50 gives index 50 * 512 / 100 = 256, a weight of 0.5.
    const float w = k < 0 ? window[static_cast<size_t>((left + k) * kWindowSteps / left)]
                          : window[static_cast<size_t>((right - k) * kWindowSteps / right)];
    pending_[static_cast<size_t>(o - base_)] +=
        w * frame.gain * static_cast<float>(frame.recording[static_cast<size_t>(source)]);
  }
}

size_t OverlapAdd::take(int64_t upTo, std::span<int16_t> out) {
  const int64_t available = std::max<int64_t>(0, upTo - base_);
  const size_t n = std::min(out.size(), static_cast<size_t>(available));
  for (size_t i = 0; i < n; ++i) {
    // Beyond pending_ no frame was added, so a gap comes out as silence.
    const float v = i < pending_.size() ? pending_[i] : 0.0f;
    out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -32767.0f, 32767.0f)));
  }
  pending_.erase(pending_.begin(),
                 pending_.begin() + static_cast<long>(std::min(n, pending_.size())));
  base_ += static_cast<int64_t>(n);
  return n;
}

}  // namespace celunova
