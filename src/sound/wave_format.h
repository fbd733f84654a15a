// SPDX-License-Identifier: GPL-3.0-or-later
// RIFF/WAVE images in memory: the 44-byte header the suite writes, and the
// reader that finds the format and the "data" chunk of a file or an image.
// Pure functions over bytes; the caller owns every buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace celunova {

inline constexpr size_t kWaveHeaderSize = 44;

struct WaveFormat {
  int rate = 11025;
  int bits = 8;
  int channels = 1;
  bool operator==(const WaveFormat&) const = default;
  int bytesPerFrame() const { return channels * (bits / 8); }
};

// Where the samples of a wave are, inside the bytes that were parsed.
struct WaveData {
  WaveFormat format;
  size_t offset = 0;     // first sample byte
  size_t length = 0;     // as the data chunk's header says
  size_t available = 0;  // what the bytes really hold from offset (<= length)
};

// Writes the standard header at the start of `image` (which has room for it):
// data length, RIFF length, channels, rate, bits and bytes per second; the
// block align stays 1 as in the suite's template.
void makeWaveHeader(std::span<uint8_t> image, uint32_t dataLength, int rate, int channels,
                    int bits);

// A whole image: header followed by the samples.
std::vector<uint8_t> makeWaveImage(std::span<const uint8_t> samples, WaveFormat format);

// Reads "RIFF", the "fmt " chunk at offset 12 and the chunks after it up to
// "data" (names compared without case; unknown chunks skipped). False when
// the bytes end early or the format is not one the player can play (8 or 16
// bits, 1 or 2 channels, a sane rate).
bool parseWave(std::span<const uint8_t> bytes, WaveData& out);

}  // namespace celunova
