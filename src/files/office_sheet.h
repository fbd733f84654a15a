// SPDX-License-Identifier: GPL-3.0-or-later
// One sheet of an office file (XLSX or ODS) as plain values, between the
// file and our sheet: the readers produce it, the writers take it. It knows
// nothing of our cells; the app turns it into them (and our sheet into it).
// Texts, formulas included, are cp1252.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/office_formula_tree.h"
#include "sheet/sheet.h"

namespace celunova {

enum class OfficeValueKind : uint8_t { kText, kNumber, kBoolean, kError };

struct OfficeCell {
  int col = 0;  // 1..26
  int row = 0;  // 1..50000
  OfficeValueKind kind = OfficeValueKind::kText;
  double number = 0;  // kNumber; kBoolean 1 or 0
  std::string text;   // kText; kError the error's name ("#DIV/0!")
  // The formula as the file holds it (an OOXML body, or an ODF attribute
  // with its "of:=" prefix); the value above is its last result.
  std::string formula;
  // The file has a formula here that cannot be read (a shared formula that
  // does not shift, an array formula): only its result is known.
  bool unreadableFormula = false;
};

struct OfficeSheet {
  FormulaDialect dialect = FormulaDialect::kOoxml;
  // Every sheet of the file, in order, and which of them was read (the
  // first that holds cells, not a chart).
  std::vector<std::string> sheetNames;
  size_t sheetRead = 0;
  // Rows ascending, columns ascending within a row.
  std::vector<OfficeCell> cells;
  // Column widths in characters, index 1..26; 0 where the file gives none.
  std::array<int, kSheetColumns + 1> widths{};
  // The file had cells past column Z or past row 50000; they were left out.
  bool cutColumns = false;
  bool cutRows = false;
};

}  // namespace celunova
