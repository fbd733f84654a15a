// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/braille_table.h"

#include <array>
#include <string_view>

namespace celunova {
namespace {

// Four columns of sixteen: dots 1-4 count up within a column; the columns add
// nothing, dot 6, dot 5, dots 5-6. Accented letters are cp1252 bytes.
constexpr std::array<std::string_view, 4> kColumns = {
    " a,b'k;l^cif\xED"
    "msp",                                           // í
    "\xFD\xE2?\xEA-u\"v{\xEE\xF5\xE0\xF3x\xE8\xE7",  // ý â ê î õ à ó è ç
    "~e:h*o!r\xAC"
    "djg\xE3ntq",                                // ¬ ã
    "$\xFB\xFF\xFC}z=\xE1_\xF4w\xEF#y\xFA\xE9",  // û ÿ ü á ô ï ú é
};
static_assert(kColumns[0].size() == 16 && kColumns[1].size() == 16 && kColumns[2].size() == 16 &&
              kColumns[3].size() == 16);

}  // namespace

char brailleCharacter(uint8_t dots) {
  const unsigned low = dots & 15u;
  const unsigned column = ((dots & 32u) ? 1u : 0u) + ((dots & 16u) ? 2u : 0u);
  return kColumns[column][low];
}

}  // namespace celunova
