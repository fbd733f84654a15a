// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's reports turned into sound and screen messages: tones, formula
// errors on row 2 with their column (and the cell, for one a change broke), a
// refused entry on the edit line, status reports, the changed results kept
// for the change report, and the redraw that ends every recalculation.
#pragma once

#include <string_view>
#include <vector>

#include "sheet/sheet_events.h"

namespace celunova {

class ChangeReport;
class Console;
class Messages;
class SheetDisplay;
class Speech;

class SheetEventsAdapter final : public SheetEvents {
 public:
  SheetEventsAdapter(Console& console, Speech& speech, Messages& messages)
      : console_(console), speech_(speech), messages_(messages) {}

  // The display is made after the sheet it draws, which needs these events first.
  void setDisplay(SheetDisplay& display) { display_ = &display; }
  void setChangeReport(ChangeReport& changes) { changes_ = &changes; }

  void tone() override;
  bool keyWaiting() override;
  void formulaError(std::string_view key, int column) override;
  void formulaFailed(CellPlace place, std::string_view key, int column) override;
  void entryMessage(std::string_view key) override;
  void statusMessage(std::string_view key) override;
  void valuesChanged(const std::vector<ValueChange>& changes) override;
  void recalculated() override;

 private:
  Console& console_;
  Speech& speech_;
  Messages& messages_;
  SheetDisplay* display_ = nullptr;
  ChangeReport* changes_ = nullptr;
};

}  // namespace celunova
