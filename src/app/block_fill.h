// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the marked block: a number series, and the format or the
// justification of every cell in it.
#pragma once

#include <optional>

#include "app/menu_choice.h"
#include "app/ui_parts.h"

namespace celunova {

class BlockFill {
 public:
  explicit BlockFill(UiParts parts) : p_(parts), choice_(parts) {}

  void numberBlock();
  void formatBlock();
  void justifyBlock();

 private:
  // Edits `text` over the prompt on row 2; the number, or nothing after the report.
  std::optional<double> askNumber(std::string_view promptKey, std::string& text);
  // Every cell of the block, created when missing.
  template <typename Change>
  void changeEveryCell(Change change);

  UiParts p_;
  MenuChoice choice_;
};

}  // namespace celunova
