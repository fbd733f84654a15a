// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of the sheet.
#pragma once

#include <cstdint>
#include <string>

namespace celunova {

enum CellKind : uint8_t { kKindEmpty = 0, kKindAlpha = 1, kKindNumber = 2, kKindFormula = 4 };
enum ResultKind : uint8_t { kResultNone = 0, kResultText = 1, kResultNumber = 2 };
enum CellFormat : uint8_t {
  kFormatGeneral = 0,
  kFormatMoney = 1,
  kFormatNumeric = 2,
  kFormatScientific = 3,
  kFormatDate = 4
};
enum Justify : uint8_t {
  kJustifyAuto = 0,
  kJustifyCentre = 1,
  kJustifyRight = 2,
  kJustifyLeft = 4
};

// The small fields follow the strings and the value so that a cell takes 80
// bytes: a full sheet holds 1.3 million of them.
struct TCELULA {
  std::string text;        // source text as entered; formulas keep their "="
  std::string resultText;  // a formula's text result
  double value = 0;
  uint8_t kind = kKindEmpty;
  uint8_t resultKind = kResultNone;
  uint8_t format = kFormatGeneral;
  uint8_t decimals = 2;
  uint8_t justify = kJustifyAuto;
};

}  // namespace celunova
