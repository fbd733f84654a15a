// SPDX-License-Identifier: GPL-3.0-or-later
// The undo and redo keys: the history takes the sheet back (or forward) one
// step, the sheet is computed again and drawn, and the user hears what was
// undone ("Desfeito: entrada em B5") or that there was nothing to undo.
#pragma once

#include <string_view>

#include "app/ui_parts.h"

namespace celunova {

class UndoHistory;
struct UndoResult;

class UndoCommands {
 public:
  UndoCommands(UiParts parts, UndoHistory& history) : p_(parts), history_(history) {}

  void undo();
  void redo();

 private:
  void report(const UndoResult& result, std::string_view doneKey, std::string_view nothingKey);

  UiParts p_;
  UndoHistory& history_;
};

}  // namespace celunova
