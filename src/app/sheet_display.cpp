// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_display.h"

#include <cmath>
#include <cstdio>

#include "app/number_text.h"
#include "app/sheet_view.h"
#include "console/console.h"
#include "sheet/sheet.h"

namespace celunova {
namespace {

// Turns cells into text and paints them on the console at positions taken from the view.
// drawColumnHeaders decides which columns fit and records the last one in the view; drawRow relies
// on that to build a row, and redrawSheet first moves the window until the cursor's column is
// inside it. The headers must therefore be drawn again after a column width or the left column
// changes, before any single row. cellDisplayText supplies the text of each cell, already
// justified.
constexpr int kNormalFore = 15;
constexpr int kNormalBack = 0;
constexpr int kCursorBack = 4;
constexpr int kHeaderBack = 1;
constexpr int kNameBack = 5;
constexpr int kNameColumn = 68;
// The screen columns the window's columns may take, from the first.
constexpr int kWindowWidth = 75;

const char* kindLabel(uint8_t kind) {
  switch (kind) {
    case kKindAlpha:
      return "(Alfa)";
    case kKindNumber:
      return "(Num)";
    case kKindFormula:
      return "(Form)";
    default:
      return "";
  }
}

// Left and automatic leave the text as it is; numbers come already right-aligned in 10. Centring
// adds blanks only in front: 3 characters in a width of 12 get 4. A text wider than the column is
// returned whole, and drawRow decides how much of it is seen.
std::string justified(std::string text, uint8_t justify, uint8_t kind, int width) {
  if (justify == kJustifyAuto && kind == kKindNumber) justify = kJustifyLeft;
  const int pad = width - static_cast<int>(text.size());
  if (justify == kJustifyCentre) {
    if (pad / 2 > 0) text.insert(0, static_cast<size_t>(pad / 2), ' ');
  } else if (justify == kJustifyRight) {
    if (pad > 0) text.insert(0, static_cast<size_t>(pad), ' ');
  }
  return text;
}

}  // namespace

// 1500 gets no decimals, while 2.5 and 10000000 keep theirs. There is no lower limit, so every
// negative whole number loses its decimals.
int generalDecimals(double value, int decimals) {
  return (value <= 9999999 && value == std::trunc(value)) ? 0 : decimals;
}

std::string formatFixed(double value, int decimals, int width) {
  // The largest double takes 309 digits, a sign and a point, which leaves room for 88 decimals;
  // snprintf cuts anything longer.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  return buffer;
}

std::string cellDisplayText(const Sheet& sheet, CellPlace place) {
  const TCELULA* cell = sheet.cellAt(place);
  if (!cell) return {};
  std::string text;
  switch (cell->kind) {
    case kKindAlpha:
      text = cell->text;
      break;
    case kKindNumber:
      if (cell->format == kFormatNumeric) {
        text = shownNumberText(cell->value, cell->decimals, 10);
      } else if (cell->format == kFormatGeneral) {
        text = shownNumberText(cell->value, generalDecimals(cell->value, cell->decimals), 10);
      } else {
        // In any other format the number shows the text stored with it.
        text = cell->text;
      }
      break;
    case kKindFormula:
      text = cell->resultKind == kResultText
                 ? cell->resultText
                 : shownNumberText(cell->value, generalDecimals(cell->value, cell->decimals), 10);
      break;
    default:
      break;
  }
  return justified(std::move(text), cell->justify, cell->kind, sheet.colWidth[place.col]);
}

int SheetDisplay::sheetLeft() const {
  // With the top row at 9980 the last row is 9999 and the window begins at column 5; from 9981 on,
  // row 10000 is shown and it begins at 6.
  return view_.topRow + kSheetScreenRows - 1 >= 10000 ? 6 : 5;
}

ScreenPos SheetDisplay::cellScreenPos(CellPlace place) const {
  int x = sheetLeft();
  if (place.col > kSheetColumns) {
    x = 9999;
  } else {
    // With the window starting at A and widths of 9, column C is at 5 + 18 = 23. A column left of
    // the window gets the window's left edge, and the row is not checked against the window.
    for (int c = view_.leftCol; c < place.col; ++c)
      x += sheet_.colWidth[c];
  }
  return {x, place.row - view_.topRow + kFirstSheetScreenRow};
}

void SheetDisplay::drawScreen() {
  console_.setBackColor(kNormalBack);
  console_.setTextColor(kNormalFore);
  console_.clearScreen();
  console_.setBackColor(kHeaderBack);
  console_.writeText("Planilha eletronica ZEL - versao ");
  console_.writeText("1.1");
  console_.setBackColor(kNormalBack);
  console_.clearToEndOfLine();
  console_.gotoXY(45, 1);
  console_.setTextColor(14);
  const std::string& name = sheet_.sheetName;
  // At most 21 characters, or "..." and the last 18, so the name ends at column 65, before the
  // cell name at kNameColumn.
  console_.writeText(name.size() <= 21 ? name : "..." + name.substr(name.size() - 18));
  console_.gotoXY(kNameColumn, 1);
  console_.setTextColor(kNormalFore);
  console_.setBackColor(kNameBack);
  console_.writeText(Sheet::cellName(view_.cursor));
  console_.gotoXY(15, 25);
  console_.setBackColor(kNormalBack);
  console_.writeText("Digite Enter para editar campo, F9 para escolher opcao");
  drawColumnHeaders();
}

void SheetDisplay::drawColumnHeaders() {
  const int left = sheetLeft();
  int x = left;
  console_.gotoXY(1, 4);
  console_.setBackColor(kNormalBack);
  console_.writeText(std::string(static_cast<size_t>(x - 1), ' '));
  int col = view_.leftCol;
  view_.lastVisibleCol = col;
  console_.setBackColor(kHeaderBack);
  // The same columns as with four-digit row numbers: the last may then end
  // on the screen's last column.
  while (col <= kSheetColumns &&
         (col == view_.leftCol || x - left + sheet_.colWidth[col] <= kWindowWidth)) {
    // The first column is taken even when wider than the window, so there is always one to show.
    // With widths of 9, eight columns take 72 and a ninth would need 81, so it stays out.
    const int width = sheet_.colWidth[col];
    std::string field(static_cast<size_t>(width), ' ');
    const size_t letterAt = static_cast<size_t>(width / 2);
    if (letterAt < field.size()) field[letterAt] = static_cast<char>('A' + col - 1);
    console_.gotoXY(x, 4);
    console_.writeText(field.substr(0, static_cast<size_t>(std::max(0, 81 - x))));
    view_.lastVisibleCol = col;
    x += width;
    ++col;
  }
  view_.redrawNeeded = true;
  console_.setBackColor(kNormalBack);
  if (x <= 80) {
    console_.gotoXY(x, 4);
    console_.clearToEndOfLine();
  }
}

void SheetDisplay::drawCellNameAndKind() {
  console_.gotoXY(kNameColumn, 1);
  console_.setBackColor(kNormalBack);
  console_.clearToEndOfLine();
  console_.setBackColor(kNameBack);
  std::string label = Sheet::cellName(view_.cursor);
  if (const TCELULA* cell = sheet_.cellAt(view_.cursor)) label += kindLabel(cell->kind);
  console_.writeText(label);
}

void SheetDisplay::drawRow(int row) {
  // Moves the window by one column at most and draws only the headers and this row anew;
  // redrawNeeded, set by drawColumnHeaders, tells that the other rows are out of date.
  if (view_.lastVisibleCol < view_.cursor.col) {
    ++view_.leftCol;
    drawColumnHeaders();
  } else if (view_.cursor.col < view_.leftCol) {
    --view_.leftCol;
    drawColumnHeaders();
  }
  const int y = row - view_.topRow + kFirstSheetScreenRow;
  // A row outside the window would land on the title or status rows.
  if (y < kFirstSheetScreenRow || y >= kFirstSheetScreenRow + kSheetScreenRows) return;
  console_.gotoXY(1, y);
  console_.setTextColor(kNormalFore);
  console_.setBackColor(kHeaderBack);
  const int left = sheetLeft();
  console_.writeText(formatFixed(row, 0, left - 1));

  std::string line(80, ' ');  // screen columns from `left`, past the screen's edge
  int cursorFrom = -1;
  int cursorWidth = 0;
  int x = left;
  for (int col = view_.leftCol; col <= view_.lastVisibleCol && col <= kSheetColumns; ++col) {
    const int offset = x - left;
    if (sheet_.cellExists({col, row})) {
      // A long text runs on over empty cells to its right, but an existing cell clears the line
      // from its own column on. With widths of 9, a 17-character text in A is seen whole if B does
      // not exist, and is cut after 9 if it does.
      std::fill(line.begin() + offset, line.end(), ' ');
      const std::string text = cellDisplayText(sheet_, {col, row});
      line.replace(static_cast<size_t>(offset), std::min(text.size(), line.size() - offset),
                   text.substr(0, line.size() - static_cast<size_t>(offset)));
    }
    if (row == view_.cursor.row && col == view_.cursor.col) {
      cursorFrom = offset;
      cursorWidth = sheet_.colWidth[col];
    }
    x += sheet_.colWidth[col];
  }
  line.resize(static_cast<size_t>(81 - left));  // only screen columns up to 80 are shown
  console_.gotoXY(left, y);
  console_.setBackColor(kNormalBack);
  if (cursorFrom < 0) {
    console_.writeText(line);
  } else {
    const size_t from = std::min<size_t>(static_cast<size_t>(cursorFrom), line.size());
    const size_t width = std::min<size_t>(static_cast<size_t>(cursorWidth), line.size() - from);
    console_.writeText(line.substr(0, from));
    console_.setBackColor(kCursorBack);
    console_.writeText(line.substr(from, width));
    console_.setBackColor(kNormalBack);
    console_.writeText(line.substr(from + width));
  }
  if (row == view_.cursor.row) drawCellNameAndKind();
  console_.setTextColor(kNormalFore);
  console_.setBackColor(kNormalBack);
  const ScreenPos pos = cellScreenPos(view_.cursor);
  console_.gotoXY(pos.x, pos.y);
}

void SheetDisplay::redrawSheet() {
  for (;;) {
    drawColumnHeaders();
    // Each step needs fresh headers, because the last visible column depends on the widths from
    // the new left column. With widths of 9 and the cursor in column 10, a window starting at 1
    // moves to 3. The loop ends because the left column itself is always visible.
    if (view_.lastVisibleCol < view_.cursor.col) {
      ++view_.leftCol;
    } else if (view_.cursor.col < view_.leftCol) {
      --view_.leftCol;
    } else {
      break;
    }
  }
  for (int row = view_.topRow; row < view_.topRow + kSheetScreenRows; ++row)
    drawRow(row);
  // Cleared last, since drawColumnHeaders sets it again.
  view_.redrawNeeded = false;
}

}  // namespace celunova
