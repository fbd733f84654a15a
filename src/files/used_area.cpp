// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/used_area.h"

namespace celunova {

// Searches each existing row from the right, only down to the best column so far, and stops early
// once the last sheet column is found.
int lastUsedColumn(const Sheet& sheet, int lastRow) {
  int last = 0;
  for (int row = 1; row <= lastRow && last < kSheetColumns; ++row) {
    if (!sheet.rowExists(row)) continue;
    for (int col = kSheetColumns; col > last; --col) {
      if (sheet.cellExists({col, row})) {
        last = col;
        break;
      }
    }
  }
  return last;
}

}  // namespace celunova
