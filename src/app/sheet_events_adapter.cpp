// SPDX-License-Identifier: MIT
#include "app/sheet_events_adapter.h"

#include "app/messages.h"
#include "console/console.h"
#include "speech/speech.h"

namespace celunova {

void SheetEventsAdapter::tone() {
  speech_.playClick();
}

bool SheetEventsAdapter::keyWaiting() {
  return console_.keyPressed();
}

}  // namespace celunova
