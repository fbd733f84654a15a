// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/block_checks.h"

#include "app/messages.h"
#include "sheet/sheet.h"

namespace celunova {

bool blockIsValid(Sheet& sheet, Messages& messages) {
  const Block& b = sheet.block;
  const bool rowsOnSheet =
      b.startRow >= 1 && b.startRow <= kSheetRows && b.endRow >= 1 && b.endRow <= kSheetRows;
  if (rowsOnSheet && sheet.normaliseBlock()) return true;
  messages.showMessage("PLBLKINV");
  return false;
}

bool blockIsEmpty(const Sheet& sheet) {
  const Block& b = sheet.block;
  for (int row = b.startRow; row <= b.endRow; ++row) {
    if (!sheet.rowExists(row)) continue;
    for (int col = b.startCol; col <= b.endCol; ++col) {
      if (sheet.cellExists(col, row)) return false;
    }
  }
  return true;
}

}  // namespace celunova
