// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cursor_moves.h"

#include <algorithm>

#include "app/cell_speech.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "sheet/sheet.h"
#include "speech/speech.h"

namespace celunova {
namespace {

// Moves the cursor, keeps the visible window around it and then redraws, usually followed by
// speech. The single steps redraw only the rows touched while the cursor stays in the window; page
// moves and jumps redraw the whole sheet. Cursor and window live in the shared view, so they must
// be set before the display or the speech is called, since both read it. moveTo does not speak;
// its caller does.
constexpr int kLastTopRow = kSheetRows - kSheetScreenRows + 1;  // 49981

}  // namespace

void CursorMoves::speakCursorCell() {
  cells_.speakCell(view_.cursor);
}

// Scrolls by the least that shows the cursor: with 20 rows shown from row 1, a move to row 21
// makes row 2 the top. Inside the window, the row left and the row reached are both drawn, because
// the cursor changed on each.
void CursorMoves::redrawRowsAfterVerticalMove(int oldRow) {
  if (view_.cursor.row < view_.topRow) {
    view_.topRow = view_.cursor.row;
    display_.redrawSheet();
  } else if (view_.cursor.row > view_.topRow + kSheetScreenRows - 1) {
    view_.topRow = view_.cursor.row - kSheetScreenRows + 1;
    display_.redrawSheet();
  } else {
    display_.drawRow(oldRow);
    display_.drawRow(view_.cursor.row);
  }
}

void CursorMoves::cursorUp() {
  if (view_.cursor.row == 1) {
    speech_.playClick();
    return;
  }
  const int old = view_.cursor.row--;
  redrawRowsAfterVerticalMove(old);
  speakCursorCell();
}

void CursorMoves::cursorDown() {
  const int old = view_.cursor.row;
  // On the last row nothing moves, yet the row is drawn and the cell spoken again, without the
  // click of the other edges.
  if (view_.cursor.row < kSheetRows) ++view_.cursor.row;
  redrawRowsAfterVerticalMove(old);
  speakCursorCell();
}

void CursorMoves::cursorLeft() {
  if (view_.cursor.col == 1) {
    speech_.playClick();
    return;
  }
  --view_.cursor.col;
  display_.drawRow(view_.cursor.row);
  speakCursorCell();
}

void CursorMoves::cursorRight() {
  if (view_.cursor.col == kSheetColumns) {
    speech_.playClick();
    return;
  }
  ++view_.cursor.col;
  display_.drawRow(view_.cursor.row);
  speakCursorCell();
}

void CursorMoves::pageUp() {
  if (view_.cursor.row == 1) {
    speech_.playClick();
    return;
  }
  // Cursor and window go up by the same 10 rows, each stopped at 1, so the cursor keeps its screen
  // line unless the top is reached: cursor 25 with top 12 becomes 15 with top 2.
  view_.cursor.row = std::max(1, view_.cursor.row - 10);
  view_.topRow = std::max(1, view_.topRow - 10);
  display_.redrawSheet();
  cells_.speakCellName();
}

void CursorMoves::pageDown() {
  view_.cursor.row = std::min(kSheetRows, view_.cursor.row + 10);
  view_.topRow += 10;
  if (view_.topRow > kLastTopRow - 2) view_.topRow = kLastTopRow;
  display_.redrawSheet();
  cells_.speakCellName();
  speakCursorCell();
}

void CursorMoves::goRowStart() {
  view_.cursor.col = 1;
  view_.leftCol = 1;
  display_.redrawSheet();
  cells_.speakCellName();
  speakCursorCell();
}

void CursorMoves::goRowEnd() {
  int col = kSheetColumns;
  // A row with no cells ends at column 1.
  while (col > 1 && !sheet_.cellExists({col, view_.cursor.row}))
    --col;
  view_.cursor.col = col;
  display_.redrawSheet();
  cells_.speakCellName();
  speakCursorCell();
}

void CursorMoves::goFirstCell() {
  view_.leftCol = view_.topRow = view_.cursor.row = view_.cursor.col = 1;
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
  view_.cursor.row = last;
  view_.cursor.col = 1;
  view_.leftCol = 1;
  // Places the last used row at the bottom of the window: row 50 gives top 31, and row 12 gives
  // top 1.
  view_.topRow = std::max(1, last - kSheetScreenRows + 1);
  display_.drawColumnHeaders();
  display_.redrawSheet();
  cells_.speakCellName();
  cells_.speakCellName();
}

void CursorMoves::moveTo(CellPlace place) {
  const auto [col, row] = place;
  // Taken before the cursor is overwritten, as the row left must be drawn again too.
  const int old = view_.cursor.row;
  view_.cursor = place;
  const bool rowShown = row >= view_.topRow && row <= view_.topRow + kSheetScreenRows - 1;
  const bool colShown = col >= view_.leftCol && col <= view_.lastVisibleCol;
  // Puts the row near the middle: 500 gives top 490. The clamp holds the ends, so row 5 gives 1
  // and row 49995 gives 49981.
  if (!rowShown) view_.topRow = std::clamp(row - kSheetScreenRows / 2, 1, kLastTopRow);
  if (rowShown && colShown) {
    display_.drawRow(old);
    display_.drawRow(row);
  } else {
    // redrawSheet also scrolls the columns until the cursor column shows.
    display_.redrawSheet();
  }
}

}  // namespace celunova
