// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cursor_moves.h"

#include <algorithm>

#include "app/cell_speech.h"
#include "app/sheet_display.h"
#include "sheet/sheet.h"
#include "speech/speech.h"

namespace celunova {
namespace {

constexpr int kLastTopRow = kSheetRows - kSheetScreenRows + 1;  // 49981

}  // namespace

void CursorMoves::speakCursorCell() {
  cells_.speakCell(sheet_.curCol, sheet_.curRow);
}

void CursorMoves::redrawRowsAfterVerticalMove(int oldRow) {
  if (sheet_.curRow < sheet_.topRow) {
    sheet_.topRow = sheet_.curRow;
    display_.redrawSheet();
  } else if (sheet_.curRow > sheet_.topRow + kSheetScreenRows - 1) {
    sheet_.topRow = sheet_.curRow - kSheetScreenRows + 1;
    display_.redrawSheet();
  } else {
    display_.drawRow(oldRow);
    display_.drawRow(sheet_.curRow);
  }
}

void CursorMoves::cursorUp() {
  if (sheet_.curRow == 1) {
    speech_.playClick();
    return;
  }
  const int old = sheet_.curRow--;
  redrawRowsAfterVerticalMove(old);
  speakCursorCell();
}

void CursorMoves::cursorDown() {
  const int old = sheet_.curRow;
  if (sheet_.curRow < kSheetRows) ++sheet_.curRow;
  redrawRowsAfterVerticalMove(old);
  speakCursorCell();
}

void CursorMoves::cursorLeft() {
  if (sheet_.curCol == 1) {
    speech_.playClick();
    return;
  }
  --sheet_.curCol;
  display_.drawRow(sheet_.curRow);
  speakCursorCell();
}

void CursorMoves::cursorRight() {
  if (sheet_.curCol == kSheetColumns) {
    speech_.playClick();
    return;
  }
  ++sheet_.curCol;
  display_.drawRow(sheet_.curRow);
  speakCursorCell();
}

void CursorMoves::pageUp() {
  if (sheet_.curRow == 1) {
    speech_.playClick();
    return;
  }
  sheet_.curRow = std::max(1, sheet_.curRow - 10);
  sheet_.topRow = std::max(1, sheet_.topRow - 10);
  display_.redrawSheet();
  cells_.speakCellName();
}

void CursorMoves::pageDown() {
  sheet_.curRow = std::min(kSheetRows, sheet_.curRow + 10);
  sheet_.topRow += 10;
  if (sheet_.topRow > kLastTopRow - 2) sheet_.topRow = kLastTopRow;
  display_.redrawSheet();
  cells_.speakCellName();
  speakCursorCell();
}

void CursorMoves::goRowStart() {
  sheet_.curCol = 1;
  sheet_.leftCol = 1;
  display_.redrawSheet();
  cells_.speakCellName();
  speakCursorCell();
}

void CursorMoves::goRowEnd() {
  int col = kSheetColumns;
  while (col > 1 && !sheet_.cellExists(col, sheet_.curRow))
    --col;
  sheet_.curCol = col;
  display_.redrawSheet();
  cells_.speakCellName();
  speakCursorCell();
}

void CursorMoves::goFirstCell() {
  sheet_.leftCol = sheet_.topRow = sheet_.curRow = sheet_.curCol = 1;
  display_.drawColumnHeaders();
  display_.redrawSheet();
  cells_.speakCellName();
}

void CursorMoves::goLastRow() {
  const int last = sheet_.lastUsedRow();
  if (last == 0) {
    goFirstCell();
    return;
  }
  sheet_.curRow = last;
  sheet_.curCol = 1;
  sheet_.leftCol = 1;
  sheet_.topRow = std::max(1, last - kSheetScreenRows + 1);
  display_.drawColumnHeaders();
  display_.redrawSheet();
  cells_.speakCellName();
  cells_.speakCellName();
}

void CursorMoves::moveTo(int col, int row) {
  const int old = sheet_.curRow;
  sheet_.curCol = col;
  sheet_.curRow = row;
  const bool rowShown = row >= sheet_.topRow && row <= sheet_.topRow + kSheetScreenRows - 1;
  const bool colShown = col >= sheet_.leftCol && col <= sheet_.lastVisibleCol;
  if (!rowShown) sheet_.topRow = std::clamp(row - kSheetScreenRows / 2, 1, kLastTopRow);
  if (rowShown && colShown) {
    display_.drawRow(old);
    display_.drawRow(row);
  } else {
    // redrawSheet also scrolls the columns until the cursor column shows.
    display_.redrawSheet();
  }
}

}  // namespace celunova
