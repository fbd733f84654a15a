// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/block_checks.h"

#include "app/messages.h"
#include "app/sheet_view.h"
#include "sheet/sheet.h"

namespace celunova {

// Guards the block commands: one check orders the corners or reports the failure, the other looks
// for a first existing cell.
bool blockIsValid(SheetView& view, Messages& messages) {
  if (view.normaliseBlock()) return true;
  messages.showMessage("PLBLKINV");
  return false;
}

// With corners out of order the loops would not run and the answer would be true.
bool areaIsEmpty(const Sheet& sheet, const CellArea& area) {
  for (int row = area.first.row; row <= area.last.row; ++row) {
    if (!sheet.rowExists(row)) continue;
    for (int col = area.first.col; col <= area.last.col; ++col) {
      if (sheet.cellExists({col, row})) return false;
    }
  }
  return true;
}

}  // namespace celunova
