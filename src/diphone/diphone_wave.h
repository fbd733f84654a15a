// SPDX-License-Identifier: GPL-3.0-or-later
// The two wave-file chores of the diphone voice: the 44-byte RIFF header of
// its 8-bit 11025 Hz mono images, and the samples of a recorded letter sound.
// Kept here so that the voice does not depend on the sound player.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace celunova {

inline constexpr size_t kDiphoneHeaderSize = 44;
inline constexpr uint32_t kDiphoneRate = 11025;

// Writes the header of an 8-bit mono 11025 Hz image with `dataLength` bytes.
void writeDiphoneWaveHeader(std::span<uint8_t, kDiphoneHeaderSize> header, uint32_t dataLength);

// The samples of the "data" chunk of a RIFF image (at most `maxBytes`), or
// nothing when it is not 8-bit mono PCM or is cut short.
std::vector<uint8_t> waveDataSamples(std::span<const uint8_t> file, size_t maxBytes);

// The same for a file; a missing file gives nothing.
std::vector<uint8_t> readWaveSamples(const std::string& path, size_t maxBytes);

}  // namespace celunova
