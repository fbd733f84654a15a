// SPDX-License-Identifier: GPL-3.0-or-later
// Entering content into a cell: editing on row 3 with the line editor
// (formulas checked before they are admitted), pasting the copied cell's text
// with its references moved, and storing the collected cell names.
#pragma once

#include <string>

#include "app/ui_parts.h"
#include "sheet/cell_place.h"

namespace celunova {

class CellEdit {
 public:
  explicit CellEdit(UiParts parts) : p_(parts) {}

  // Edits and stores the cell; the key that ended editing (Enter, Esc, a
  // control code, or an extended code).
  int editCell(CellPlace place);
  // Ctrl+V: the text of the copied cell into the cursor cell.
  void pasteCopiedCell();
  // Ctrl+Z: the collected names into the cursor cell, as typed.
  void storePendingEntry();

 private:
  UiParts p_;
};

}  // namespace celunova
