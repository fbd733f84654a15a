// SPDX-License-Identifier: MIT
// The engine's reports turned into sound and screen messages.
#pragma once

#include "sheet/sheet_events.h"

namespace celunova {

class Console;
class Messages;
class Speech;

class SheetEventsAdapter final : public SheetEvents {
 public:
  SheetEventsAdapter(Console& console, Speech& speech, Messages& messages)
      : console_(console), speech_(speech), messages_(messages) {}

  void tone() override;
  bool keyWaiting() override;

 private:
  Console& console_;
  Speech& speech_;
  Messages& messages_;
};

}  // namespace celunova
