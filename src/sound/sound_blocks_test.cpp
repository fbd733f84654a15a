// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_blocks.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

// Replays the cutting of a file by subtracting each piece from the length until nothing is left,
// then checks the layout of single blocks for short, partial, full and 16-bit data.
std::vector<size_t> pieces(size_t length) {
  std::vector<size_t> out;
  while (length > 0) {
    out.push_back(nextPieceSize(length));
    length -= out.back();
  }
  return out;
}

TEST(SoundBlocks, PieceSizesNeverLeaveATinyLastPiece) {
  EXPECT_EQ(pieces(8300), (std::vector<size_t>{7936, 364}));
  EXPECT_EQ(pieces(20000), (std::vector<size_t>{8192, 8192, 3616}));
  EXPECT_EQ(pieces(8192), (std::vector<size_t>{8192}));
  // 8448 lies just above the special range, so a full block leaves 256 bytes; 8193 lies just
  // inside it.
  EXPECT_EQ(pieces(8448), (std::vector<size_t>{8192, 256}));
  EXPECT_EQ(pieces(8193), (std::vector<size_t>{7936, 257}));
}

TEST(SoundBlocks, ShortAndPartialMonoBlocksEndInSilence) {
  const WaveFormat mono8{11025, 8, 1};
  std::vector<uint8_t> block;

  layOutBlock(std::vector<uint8_t>(300, 200), mono8, block);
  ASSERT_EQ(block.size(), 300u);
  EXPECT_EQ(block[298], 200);
  EXPECT_EQ(block[299], 128);

  // Data byte 99 is silenced and 156 padding bytes follow it.
  layOutBlock(std::vector<uint8_t>(100, 200), mono8, block);
  ASSERT_EQ(block.size(), 256u);
  EXPECT_EQ(block[98], 200);
  for (size_t i = 99; i < 256; ++i)
    ASSERT_EQ(block[i], 128) << i;

  // A full block keeps its last byte, since silencing it would break the join to a following
  // block.
  layOutBlock(std::vector<uint8_t>(8192, 200), mono8, block);
  EXPECT_EQ(block.back(), 200);

  // 16-bit data has no single silence byte: left exactly as it is.
  layOutBlock(std::vector<uint8_t>(100, 7), WaveFormat{11025, 16, 1}, block);
  EXPECT_EQ(block, std::vector<uint8_t>(100, 7));
}

}  // namespace
}  // namespace celunova
