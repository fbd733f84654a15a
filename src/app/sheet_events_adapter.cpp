// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_events_adapter.h"

#include <string>

#include "app/change_report.h"
#include "app/messages.h"
#include "app/sheet_display.h"
#include "console/console.h"
#include "sheet/sheet.h"
#include "speech/speech.h"

namespace celunova {

// Passes what happens in the sheet on to the user: errors and messages go to the console and
// speech, changed values to the change report, and a finished recalculation to the display.
// Formula errors are written on screen row 2 and entry messages on row 3. The change report and
// the display may be null, and their events are then dropped.
void SheetEventsAdapter::tone() {
  speech_.playClickKeepingKeys();
}

bool SheetEventsAdapter::keyWaiting() {
  return console_.keyPressed();
}

void SheetEventsAdapter::formulaError(std::string_view key, int column) {
  console_.gotoXY(1, 2);
  messages_.showMessage(key);
  const std::string where = " na coluna " + std::to_string(column);
  console_.writeText(where);
  speech_.speakText(where);
}

// "Expressão mal formada na coluna 6 em E1", or "Erro em A1" after the tone.
void SheetEventsAdapter::formulaFailed(CellPlace place, std::string_view key, int column) {
  console_.gotoXY(1, 2);
  std::string where = "Erro";
  // With an empty key no message is shown and column is not used.
  if (!key.empty()) {
    messages_.showMessage(key);
    where = " na coluna " + std::to_string(column);
  }
  where += " em " + Sheet::cellName(place);
  console_.writeText(where);
  speech_.speakText(where);
}

void SheetEventsAdapter::entryMessage(std::string_view key) {
  console_.gotoXY(1, 3);
  messages_.showMessage(key);
}

void SheetEventsAdapter::statusMessage(std::string_view key) {
  messages_.statusMessage(key);
}

void SheetEventsAdapter::valuesChanged(const std::vector<ValueChange>& changes) {
  if (changes_) changes_->record(changes);
}

void SheetEventsAdapter::recalculated() {
  // This also brings the cursor's column back into the window.
  if (display_) display_->redrawSheet();
}

}  // namespace celunova
