// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_view.h"

#include "sheet/sheet.h"

namespace celunova {

// Sets, checks and copies the view's plain fields without drawing. setPositions() leaves
// redrawNeeded alone, so a caller that restores positions must ask for the redraw itself, while
// reset() asks for it here.
void SheetView::reset() {
  cursor = {1, 1};
  fileName.clear();
  leftCol = topRow = 1;
  block = CellArea{};
  redrawNeeded = true;
}

bool SheetView::normaliseBlock() {
  const auto onSheet = [](CellPlace p) {
    return p.col >= 1 && p.col <= kSheetColumns && p.row >= 1 && p.row <= kSheetRows;
  };
  // An unmarked corner has column 0 and fails here; a refused block is left as it was.
  if (!onSheet(block.first) || !onSheet(block.last)) return false;
  block = CellArea::between(block.first, block.last);
  return true;
}

SheetPositions SheetView::positions() const {
  return {cursor, leftCol, topRow, lastVisibleCol, block};
}

void SheetView::setPositions(const SheetPositions& at) {
  cursor = at.cursor;
  leftCol = at.leftCol;
  topRow = at.topRow;
  lastVisibleCol = at.lastVisibleCol;
  block = at.block;
}

}  // namespace celunova
