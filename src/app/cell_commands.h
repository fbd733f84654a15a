// SPDX-License-Identifier: GPL-3.0-or-later
// Commands on the cursor cell or its column, reached from the cell menu and
// some keys: number format, column width, justification, clearing, copying
// the cell into the marked block, moving it to a named cell, going to a
// named cell. Each asks on row 2 and reports with a message.
#pragma once

#include <optional>
#include <string>

#include "app/menu_choice.h"
#include "app/ui_parts.h"
#include "sheet/cell_place.h"

namespace celunova {

// A cell name as typed ("b7"): letter A..Z and row 1..50000.
std::optional<CellPlace> parseCellName(const std::string& text);

class CellCommands {
 public:
  explicit CellCommands(UiParts parts) : p_(parts), choice_(parts) {}

  void setCellFormat();
  void setColumnWidth();
  void setCellJustify();
  void clearCurrentCell();
  void copyCellToBlock();
  void moveCellTo();
  void goToCell();

 private:
  // Asks for a cell name on row 2; nothing when the answer is empty or malformed ("Não achei").
  std::optional<CellPlace> askCellName(std::string_view promptKey);

  UiParts p_;
  MenuChoice choice_;
};

}  // namespace celunova
