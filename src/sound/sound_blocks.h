// SPDX-License-Identifier: GPL-3.0-or-later
// The sizing rules of the sound player: how a file's data is cut into pieces
// and how each block is laid out for the device. Pure, so the exact bytes a
// device receives can be checked without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sound/wave_format.h"

namespace celunova {

inline constexpr size_t kBlockBytes = 8192;
inline constexpr size_t kMinimumBlockBytes = 256;
inline constexpr int kBlockSlots = 16;

// The size of the next piece read from a file with `remaining` data bytes
// left: 7936 when 8192 < remaining < 8448, so the last piece is never shorter
// than 257 bytes; otherwise up to 8192.
size_t nextPieceSize(size_t remaining);

// The bytes handed to the device for one block of n data bytes: at least 256
// bytes (short mono 8-bit data is padded with silence), and for mono 8-bit
// data that is not a full 8192-byte block the last data byte becomes 128, so a
// sound never ends on a click.
void layOutBlock(std::span<const uint8_t> data, const WaveFormat& format,
                 std::vector<uint8_t>& block);

}  // namespace celunova
