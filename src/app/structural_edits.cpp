// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/structural_edits.h"

#include <algorithm>
#include <utility>

#include "app/messages.h"
#include "app/sheet_view.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"

namespace celunova {
namespace {

// The cell at `from` goes to `to`; an absent cell leaves `to` empty.
void moveCell(Sheet& sheet, CellPlace from, CellPlace to) {
  // The gap has to travel like a cell would: if the target kept its old contents, a shift would
  // leave a stale cell where the data had none.
  if (!sheet.cellExists(from)) {
    sheet.deleteCell(to);
    return;
  }
  // The contents wait in a local, so they no longer depend on the source cell once it is deleted.
  TCELULA moved = std::move(*sheet.cellAt(from));
  sheet.deleteCell(from);
  *sheet.createCell(to) = std::move(moved);
}

// Goes through all columns, empty ones too, so the target row ends up with exactly the cells of
// the source and the source with none.
void moveRow(Sheet& sheet, int from, int to) {
  for (int col = 1; col <= kSheetColumns; ++col)
    moveCell(sheet, {col, from}, {col, to});
}

}  // namespace

int StructuralEdits::lastRow() const {
  return std::max(1, p_.sheet.lastUsedRow());
}

// Callers move the cells first, so formulas are found at their new places. The last used row is
// asked for again here, because an insertion may have pushed data one row below the value the
// caller started with.
void StructuralEdits::relocateAndReport(const SheetShift& shift, const char* messageKey) {
  Sheet& sheet = p_.sheet;
  const int last = sheet.lastUsedRow();
  for (int row = 1; row <= last; ++row) {
    if (!sheet.rowExists(row)) continue;
    for (int col = 1; col <= kSheetColumns; ++col) {
      const TCELULA* cell = sheet.cellAt({col, row});
      if (!cell || cell->kind != kKindFormula) continue;
      std::string text = p_.engine.shiftFormula(cell->text, shift);
      if (text != cell->text) sheet.cellAt({col, row})->text = std::move(text);
    }
  }
  // Recalculation waits until all texts are rewritten, so that no formula is computed from a
  // reference still pointing at the old place.
  p_.engine.recalcAll();
  p_.messages.statusMessage(messageKey);
}

void StructuralEdits::insertRow() {
  Sheet& sheet = p_.sheet;
  const int last = lastRow();
  const int cur = p_.view.cursor.row;
  // Bottom up, so each row moves into a place already vacated: with the cursor on 5 and data down
  // to 8, the moves are 8 to 9, 7 to 8, 6 to 7 and 5 to 6, leaving 5 empty. Starting at kSheetRows
  // - 1 at most keeps row + 1 on the sheet; a used last row is overwritten.
  for (int row = std::min(last, kSheetRows - 1); row >= cur; --row) {
    // An absent row above an existing one is moved too, since its gaps must empty the target.
    if (sheet.rowExists(row) || sheet.rowExists(row + 1)) moveRow(sheet, row, row + 1);
  }
  relocateAndReport({{{1, cur}, {kSheetColumns, kSheetRows}}, 0, 1}, "PLLININS");
}

void StructuralEdits::removeRow() {
  Sheet& sheet = p_.sheet;
  const int last = lastRow();
  const int cur = p_.view.cursor.row;
  if (cur > last) {
    // Below all data nothing shifts, so no reference may move either.
    p_.messages.statusMessage("PLLINREM");
    return;
  }
  // The cursor's row is emptied first because the loop below skips absent rows: if the next row is
  // absent, nothing would overwrite the old cells.
  for (int col = 1; col <= kSheetColumns; ++col)
    sheet.deleteCell({col, cur});
  // Top down, the reverse of insertion: with the cursor on 5 and data down to 8, 6 goes to 5, 7 to
  // 6 and 8 to 7.
  for (int row = cur + 1; row <= last; ++row) {
    if (sheet.rowExists(row)) moveRow(sheet, row, row - 1);
  }
  relocateAndReport({{{1, cur}, {kSheetColumns, kSheetRows}}, 0, -1}, "PLLINREM");
}

void StructuralEdits::insertColumn() {
  Sheet& sheet = p_.sheet;
  const int last = lastRow();
  const int cur = p_.view.cursor.col;
  for (int row = 1; row <= last; ++row) {
    if (!sheet.rowExists(row)) continue;
    // The cell in the last column has nowhere to go and is dropped. The loop asks for the row
    // again because this may have been its last cell. With the cursor in the last column the loop
    // does not run, and this deletion alone makes the room.
    sheet.deleteCell({kSheetColumns, row});
    for (int col = kSheetColumns - 1; col >= cur && sheet.rowExists(row); --col)
      moveCell(sheet, {col, row}, {col + 1, row});
  }
  relocateAndReport({{{cur, 1}, {kSheetColumns, kSheetRows}}, 1, 0}, "PLCOLINS");
}

void StructuralEdits::removeColumn() {
  Sheet& sheet = p_.sheet;
  const int last = lastRow();
  const int cur = p_.view.cursor.col;
  for (int row = 1; row <= last; ++row) {
    if (!sheet.rowExists(row)) continue;
    sheet.deleteCell({cur, row});
    // Left to right, so each cell fills the place just vacated: with the cursor in C, D goes to C,
    // then E to D.
    for (int col = cur + 1; col <= kSheetColumns && sheet.rowExists(row); ++col)
      moveCell(sheet, {col, row}, {col - 1, row});
  }
  relocateAndReport({{{cur, 1}, {kSheetColumns, kSheetRows}}, -1, 0}, "PLCOLREM");
}

void StructuralEdits::insertInColumn() {
  Sheet& sheet = p_.sheet;
  const int col = p_.view.cursor.col;
  const int cur = p_.view.cursor.row;
  // Walks up from the sheet's end, whatever the last used row is; rows where neither neighbour
  // exists cost just the two tests. A cell in the column's last row is overwritten by the one
  // above it.
  for (int row = kSheetRows - 1; row >= cur; --row) {
    if (sheet.rowExists(row) || sheet.rowExists(row + 1))
      moveCell(sheet, {col, row}, {col, row + 1});
  }
  relocateAndReport({{{col, cur}, {col, kSheetRows}}, 0, 1}, "PLINSBAI");
}

void StructuralEdits::removeFromColumn() {
  Sheet& sheet = p_.sheet;
  const int col = p_.view.cursor.col;
  const int cur = p_.view.cursor.row;
  sheet.deleteCell({col, cur});
  // Top down from below the cursor, so the hole left by the deleted cell travels to the end of the
  // column.
  for (int row = cur + 1; row <= kSheetRows; ++row) {
    if (sheet.rowExists(row) || sheet.rowExists(row - 1))
      moveCell(sheet, {col, row}, {col, row - 1});
  }
  relocateAndReport({{{col, cur}, {col, kSheetRows}}, 0, -1}, "PLREMBAI");
}

}  // namespace celunova
