// SPDX-License-Identifier: GPL-3.0-or-later
// Rewrites the cell references of a formula text: for copy and paste, which
// move relative references only, and for the row and column insert and
// remove operations, which move the sheet under every reference.
#pragma once

#include <string>
#include <string_view>

#include "sheet/cell_area.h"
#include "sheet/reporter.h"

namespace celunova {

// `text` is the whole cell text, "=" included. References inside `area`
// move by (dcol, drow) unless marked absolute, sticking to the sheet's edges;
// everything else is copied, blanks included, except blanks before a
// reference. A reference that does not read is reported like any reading
// error and the rest of the text from there is copied unchanged.
std::string relocateFormula(std::string_view text, int dcol, int drow, const CellArea& area,
                            Reporter& reporter);

// The cells of `area` moved one row (drow ±1) or one column (dcol ±1). On a
// removal (−1) the area's first row or column is the one that went.
struct SheetShift {
  CellArea area;
  int dcol = 0;
  int drow = 0;
};

// As relocateFormula, for the sheet moving under the formula: absolute
// references move too ("$" fixes a reference against copying only). A
// reference to a cell that went (removed, or pushed past the sheet's edge)
// becomes "#REF!"; a block keeps the part of it that is left and becomes
// "#REF!" only when nothing is.
std::string shiftFormula(std::string_view text, const SheetShift& shift, Reporter& reporter);

}  // namespace celunova
