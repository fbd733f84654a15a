// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the engine's cell entry, for the files tests and benchmarks.
#pragma once

#include <charconv>
#include <string>

#include "files/cell_entry.h"
#include "sheet/sheet.h"

namespace celunova::testing {

// Classifies like typed entry, enough for the import: trailing blanks
// dropped, blanks only delete, digits with "," or "." are numbers; a formula
// is rejected when it ends in an operator.
class FakeEntry : public CellEntry {
 public:
  explicit FakeEntry(Sheet& sheet) : sheet_(sheet) {}

  bool storeCellText(int col, int row, std::string_view typed) override {
    std::string text(typed);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
      text.pop_back();
    if (text.empty()) {
      sheet_.deleteCell(col, row);
      return true;
    }
    TCELULA* cell = sheet_.cellAt(col, row);
    if (!cell) cell = sheet_.createCell(col, row);
    cell->text = text;
    cell->kind = kKindAlpha;
    std::string number = text;
    for (char& c : number)
      c = c == ',' ? '.' : c;
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc() && end == number.data() + number.size()) {
      cell->value = value;
      cell->kind = kKindNumber;
    }
    return true;
  }

  bool checkFormulaCell(int col, int row, std::string_view text) override {
    const char last = text.back();
    if (text.size() < 2 || last == '+' || last == '-' || last == '*' || last == '/') return false;
    sheet_.cellAt(col, row)->kind = kKindFormula;
    return true;
  }

 private:
  Sheet& sheet_;
};

}  // namespace celunova::testing
