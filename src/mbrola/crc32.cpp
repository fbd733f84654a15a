// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/crc32.h"

#include <array>

namespace celunova {
namespace {

// Computes CRC-32 a byte at a time, low bit first, through a table filled at compile time.
constexpr std::array<uint32_t, 256> makeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();

}  // namespace

uint32_t crc32(std::span<const uint8_t> bytes) {
  // Starting from all ones makes leading zero bytes count; empty input still gives 0 after the
  // final inversion.
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t b : bytes)
    c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace celunova
