// SPDX-License-Identifier: GPL-3.0-or-later
// Rewrites the cell references of a formula text for copy, paste and the row
// and column insert and remove operations.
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

}  // namespace celunova
