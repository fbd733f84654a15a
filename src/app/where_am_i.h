// SPDX-License-Identifier: GPL-3.0-or-later
// "Where am I" (Ctrl+O): the sheet's name, the cursor cell and what it holds,
// the marked block, the part of the sheet in use and whether some work is not
// saved yet, said in turn and written together on the status row.
#pragma once

#include <string>
#include <string_view>

#include "app/ui_parts.h"
#include "sheet/cell_place.h"

namespace celunova {

class UnsavedChanges;

class WhereAmI {
 public:
  WhereAmI(UiParts parts, UnsavedChanges& changes) : p_(parts), changes_(changes) {}

  void sayWhereAmI();

 private:
  void words(std::string_view key);
  void name(std::string_view text);
  void place(CellPlace at);
  void separator();
  void sayCell();
  void sayBlock();
  void sayUsedArea();

  UiParts p_;
  UnsavedChanges& changes_;
  std::string shown_;  // the status row being put together
};

}  // namespace celunova
