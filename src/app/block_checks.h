// SPDX-License-Identifier: GPL-3.0-or-later
// The marked block as every block command checks it.
#pragma once

namespace celunova {

class Messages;
class Sheet;
struct CellArea;
struct SheetView;

// True when both corners are marked; the block is then put in order.
// Otherwise "Bloco inválido" is written at the cursor and said.
bool blockIsValid(SheetView& view, Messages& messages);
// True when no cell lies inside the (ordered) area.
bool areaIsEmpty(const Sheet& sheet, const CellArea& area);

}  // namespace celunova
