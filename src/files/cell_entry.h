// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's cell entry as the CSV import needs it. The program hands in
// its engine; tests hand in a small fake. Texts are cp1252.
#pragma once

#include <string_view>

namespace celunova {

class CellEntry {
 public:
  virtual ~CellEntry() = default;
  // Stores a text as if the user had typed it into the cell (classified as a
  // number or a text; blanks only empty the cell).
  virtual bool storeCellText(int col, int row, std::string_view text) = 0;
  // Checks a stored text beginning with "="; true makes the cell a formula.
  virtual bool checkFormulaCell(int col, int row, std::string_view text) = 0;
};

}  // namespace celunova
