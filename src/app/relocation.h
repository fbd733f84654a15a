// SPDX-License-Identifier: GPL-3.0-or-later
// Rewriting a formula's references for a rectangle of the sheet, as the
// copy, paste and structural commands ask the engine to.
#pragma once

#include <string>
#include <string_view>

#include "sheet/formula_relocation.h"
#include "sheet/sheet_engine.h"

namespace celunova {

// Paste moves references anywhere on the sheet.
inline constexpr RelocationArea kWholeSheet{0, 0, kSheetColumns, kSheetRows};
// Copying a cell into the block keeps to the real cells.
inline constexpr RelocationArea kSheetCells{1, 1, kSheetColumns, kSheetRows};

inline std::string relocate(SheetEngine& engine, std::string_view text, int dcol, int drow,
                            const RelocationArea& area) {
  return engine.relocateFormula(text, dcol, drow, area.colMin, area.rowMin, area.colMax,
                                area.rowMax);
}

}  // namespace celunova
