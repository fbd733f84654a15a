// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/format_choice.h"

#include "sheet/cell.h"

namespace celunova {

// Translates an upper-case menu letter into the cell's format or justification value; any other
// input, lower case included, gives an empty result.
std::optional<uint8_t> formatForLetter(uint8_t letter) {
  switch (letter) {
    case 'G':
      return kFormatGeneral;
    case '$':
      return kFormatMoney;
    case 'N':
      return kFormatNumeric;
    case 'C':
      return kFormatScientific;
    case 'D':
      return kFormatDate;
    default:
      return {};
  }
}

// The letters overlap with the formats: C is scientific there and centre here, D is date there and
// right here.
std::optional<uint8_t> justifyForLetter(uint8_t letter) {
  switch (letter) {
    case 'A':
      return kJustifyAuto;
    case 'C':
      return kJustifyCentre;
    case 'D':
      return kJustifyRight;
    case 'E':
      return kJustifyLeft;
    default:
      return {};
  }
}

}  // namespace celunova
