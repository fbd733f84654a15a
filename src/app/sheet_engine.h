// SPDX-License-Identifier: MIT
// The formula engine as the user interface calls it: storing a typed text,
// admitting a formula, the whole-sheet recalculation and the rewriting of
// formula references. One object, over the one sheet.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

class Sheet;
class SheetEventsAdapter;

// The rectangle whose references move; references outside it stay.
struct RelocationArea {
  int colMin, rowMin, colMax, rowMax;
};
inline constexpr RelocationArea kWholeSheet{0, 0, 26, 50000};

// Number, alpha or "-" alone: see storeCellText.
bool looksNumeric(std::string_view text);

class SheetEngine {
 public:
  SheetEngine(Sheet& sheet, SheetEventsAdapter& events) : sheet_(sheet), events_(events) {}

  // Stores `text` into the cell as typed and classifies it; false only past column Z.
  bool storeCellText(int col, int row, std::string_view text);
  // `text` begins with "="; true makes the (existing) cell a formula.
  bool checkFormulaCell(int col, int row, std::string_view text);
  // Every formula of the sheet computed again; the sheet is then redrawn.
  void recalcAll();
  std::string relocateFormula(std::string_view text, int dcol, int drow,
                              const RelocationArea& area);

 private:
  Sheet& sheet_;
  SheetEventsAdapter& events_;
};

}  // namespace celunova
