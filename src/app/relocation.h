// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the sheet whose references the copy and paste commands move.
#pragma once

#include "sheet/cell_area.h"
#include "sheet/sheet.h"

namespace celunova {

// Paste moves references anywhere on the sheet.
inline constexpr CellArea kWholeSheet{{0, 0}, {kSheetColumns, kSheetRows}};
// Copying a cell into the block keeps to the real cells.
inline constexpr CellArea kSheetCells{{1, 1}, {kSheetColumns, kSheetRows}};

}  // namespace celunova
