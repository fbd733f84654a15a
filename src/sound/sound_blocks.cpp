// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_blocks.h"

#include <algorithm>

namespace celunova {

size_t nextPieceSize(size_t remaining) {
  if (remaining > kBlockBytes && remaining < kBlockBytes + 256) return kBlockBytes - 256;
  return std::min(remaining, kBlockBytes);
}

void layOutBlock(std::span<const uint8_t> data, const WaveFormat& format,
                 std::vector<uint8_t>& block) {
  const bool mono8 = format.channels == 1 && format.bits == 8;
  block.assign(data.begin(), data.end());
  if (mono8 && !data.empty() && data.size() != kBlockBytes) block.back() = 128;
  // Only mono 8-bit data has a silence value that can pad a short block.
  if (mono8 && block.size() < kMinimumBlockBytes) block.resize(kMinimumBlockBytes, 128);
}

}  // namespace celunova
