// SPDX-License-Identifier: GPL-3.0-or-later
// The voice database file (docs/mbrola.md has its grammar): a header, the
// phone names, the unit table, the pitch marks, the 16-bit samples and a
// CRC-32 of everything before it, all little endian. Decoding checks the
// layout and the checksum only; VoiceDatabase checks what the values mean.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mbrola/voice_data.h"

namespace celunova {

inline constexpr char kVoiceMagic[8] = {'C', 'N', 'M', 'B', 'R', 'V', 'O', 'X'};
inline constexpr uint16_t kVoiceVersion = 1;

std::vector<uint8_t> encodeVoice(const VoiceData& voice);
// False with a reason when the bytes are not a whole, undamaged voice file.
bool decodeVoice(std::span<const uint8_t> bytes, VoiceData& voice, std::string& error);

}  // namespace celunova
