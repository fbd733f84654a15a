// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_events_adapter.h"

#include <string>

#include "app/messages.h"
#include "app/sheet_display.h"
#include "console/console.h"
#include "speech/speech.h"

namespace celunova {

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

void SheetEventsAdapter::entryMessage(std::string_view key) {
  console_.gotoXY(1, 3);
  messages_.showMessage(key);
}

void SheetEventsAdapter::statusMessage(std::string_view key) {
  messages_.statusMessage(key);
}

void SheetEventsAdapter::recalculated() {
  if (display_) display_->redrawSheet();
}

}  // namespace celunova
