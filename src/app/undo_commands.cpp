// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/undo_commands.h"

#include "app/messages.h"
#include "app/sheet_display.h"
#include "app/undo_history.h"
#include "sheet/sheet_engine.h"

namespace celunova {

// Both keys pass the history's answer to one report. When no step was applied it gives a message
// and leaves sheet and screen alone; otherwise it recalculates, redraws and then reports the
// step's label.
void UndoCommands::undo() {
  report(history_.undo(), "PLDESFEI", "PLNADDES");
}

void UndoCommands::redo() {
  report(history_.redo(), "PLREFEIT", "PLNADREF");
}

void UndoCommands::report(const UndoResult& result, std::string_view doneKey,
                          std::string_view nothingKey) {
  switch (result.outcome) {
    case UndoOutcome::kNothing:
      p_.messages.statusMessage(nothingKey);
      return;
    // Comes from undo alone: redo answers kNothing whenever its list is empty.
    case UndoOutcome::kTooLarge:
      p_.messages.statusMessage("PLDESGRA");
      return;
    case UndoOutcome::kApplied:
      break;
  }
  // The window and the widths may have changed with the sheet.
  p_.engine.recalcAll();
  p_.display.drawScreen();
  p_.display.drawColumnHeaders();
  p_.display.redrawSheet();
  p_.messages.statusMessage({}, doneKey, result.label);
}

}  // namespace celunova
