// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet at its full size for the benchmarks: 26 x 50000 cells, every
// second one a formula; or a number in A and formulas in B..Z reading the
// same row, as a sheet of formulas.
#pragma once

#include <string>

#include "sheet/sheet.h"

namespace celunova::testing {

inline void fillFullSheet(Sheet& sheet) {
  for (int row = 1; row <= kSheetRows; ++row) {
    for (int col = 1; col <= kSheetColumns; ++col) {
      TCELULA& cell = *sheet.createCell({col, row});
      if (col % 2 == 1) {
        cell.text = std::to_string(row) + ",25";
        cell.kind = kKindNumber;
        cell.value = row + 0.25;
      } else {
        cell.text = "=" + Sheet::cellName({col - 1, row}) + "*2";
        cell.kind = kKindFormula;
        cell.value = (row + 0.25) * 2;
        cell.resultKind = kResultNumber;
      }
    }
  }
}

inline void fillFormulaSheet(Sheet& sheet) {
  for (int row = 1; row <= kSheetRows; ++row) {
    TCELULA& number = *sheet.createCell({1, row});
    number.text = std::to_string(row);
    number.kind = kKindNumber;
    number.value = row;
    double value = row;
    for (int col = 2; col <= kSheetColumns; ++col) {
      TCELULA& cell = *sheet.createCell({col, row});
      cell.text = "=" + Sheet::cellName({col - 1, row}) + "+" + Sheet::cellName({1, row});
      cell.kind = kKindFormula;
      value += row;
      cell.value = value;
      cell.resultKind = kResultNumber;
    }
  }
}

}  // namespace celunova::testing
