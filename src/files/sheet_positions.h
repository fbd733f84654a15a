// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user was on the sheet, as a sheet file keeps it: the cursor
// (*POSICAO), the window on screen (*TELA) and the marked block (*BLOCO).
// The sheet itself does not hold them; the file commands hand them to the
// writer and take back what the reader found.
#pragma once

#include "sheet/cell_area.h"
#include "sheet/cell_place.h"

namespace celunova {

struct SheetPositions {
  CellPlace cursor{1, 1};
  int leftCol = 1;
  int topRow = 1;
  int lastVisibleCol = 1;
  CellArea block;  // column 0 in a corner: not marked

  friend bool operator==(const SheetPositions&, const SheetPositions&) = default;
};

}  // namespace celunova
