// SPDX-License-Identifier: GPL-3.0-or-later
// CRC-32 (the IEEE polynomial of zip and PNG), for telling a damaged voice
// database from a good one.
#pragma once

#include <cstdint>
#include <span>

namespace celunova {

uint32_t crc32(std::span<const uint8_t> bytes);

}  // namespace celunova
