// SPDX-License-Identifier: GPL-3.0-or-later
// The braille keyboard's table: the character (cp1252) of each of the 64
// cells of six dots, and the two signs of mode 2.
#pragma once

#include <cstdint>

namespace celunova {

// `dots`: dot 1 is bit 1, dot 2 bit 2, ... dot 6 bit 32; other bits are ignored.
char brailleCharacter(uint8_t dots);

constexpr char kBrailleCapitalSign = '{';  // dots 4-6
constexpr char kBrailleNumberSign = '#';   // dots 3-4-5-6

}  // namespace celunova
