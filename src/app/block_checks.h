// SPDX-License-Identifier: GPL-3.0-or-later
// The marked block as every block command checks it.
#pragma once

#include "sheet/cell.h"

namespace celunova {

class Messages;
class Sheet;

// Calls visit(col, row) for every place of the block, row by row from the
// top, each row from the left.
template <typename Visit>
void forEachBlockPlace(const Block& b, Visit visit) {
  for (int row = b.startRow; row <= b.endRow; ++row) {
    for (int col = b.startCol; col <= b.endCol; ++col)
      visit(col, row);
  }
}

// True when both corners are marked; the block is then put in order.
// Otherwise "Bloco inválido" is written at the cursor and said.
bool blockIsValid(Sheet& sheet, Messages& messages);
// True when no cell lies inside the (ordered) block.
bool blockIsEmpty(const Sheet& sheet);

}  // namespace celunova
