// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the sheet on the 80 x 25 console: the title line, the column headers,
// twenty sheet rows from the view's top row with the cursor cell in red, and the help
// line. Nothing is cached: any part can be drawn again from the sheet.
#pragma once

#include <string>

#include "sheet/cell_place.h"

namespace celunova {

class Console;
class Sheet;
struct SheetView;

inline constexpr int kFirstSheetScreenRow = 5;
inline constexpr int kSheetScreenRows = 20;

// What a cell shows in its column (also used by the text export).
std::string cellDisplayText(const Sheet& sheet, CellPlace place);
// A number in fixed point with "." and `decimals` places, right-aligned in `width`.
std::string formatFixed(double value, int decimals, int width);
// The "general" form: no decimals when whole and at most 9999999.
int generalDecimals(double value, int decimals);

struct ScreenPos {
  int x;
  int y;
};

class SheetDisplay {
 public:
  SheetDisplay(Console& console, const Sheet& sheet, SheetView& view)
      : console_(console), sheet_(sheet), view_(view) {}

  void drawScreen();
  void drawColumnHeaders();
  void drawRow(int row);
  void redrawSheet();
  // x = 9999 for a column past Z.
  ScreenPos cellScreenPos(CellPlace place) const;

 private:
  void drawCellNameAndKind();
  // The screen column where the window's first column begins: the row
  // numbers take four columns, five while the window shows a row of 10000
  // or more, so that every row number is seen whole.
  int sheetLeft() const;

  Console& console_;
  const Sheet& sheet_;
  SheetView& view_;
};

}  // namespace celunova
