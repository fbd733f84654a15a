// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers: events written down as text lines, and a sheet with its
// engine addressed by cell names.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "sheet/sheet_events.h"

namespace celunova {

class RecordedEvents : public SheetEvents {
 public:
  void tone() override { lines.push_back("tone"); }
  bool keyWaiting() override { return keyIsWaiting; }
  void formulaError(std::string_view key, int column) override {
    lines.push_back(std::string(key) + " " + std::to_string(column));
  }
  // Written as formulaError is; the cell goes to `failed`.
  void formulaFailed(CellPlace place, std::string_view key, int column) override {
    if (!key.empty()) formulaError(key, column);
    failed.push_back(Sheet::cellName(place));
  }
  void entryMessage(std::string_view key) override { lines.push_back("entry " + std::string(key)); }
  void statusMessage(std::string_view key) override {
    lines.push_back("status " + std::string(key));
  }
  void valuesChanged(const std::vector<ValueChange>& list) override {
    for (const ValueChange& change : list)
      changes.push_back(Sheet::cellName(change.place) + " " + shownResult(change.before) + ">" +
                        shownResult(change.after));
  }
  void recalculated() override { ++recalculations; }

  static std::string shownResult(const CellResult& result) {
    if (result.kind == kResultNumber) {
      char text[64];
      std::snprintf(text, sizeof text, "%.15g", result.value);
      return text;
    }
    return result.text;
  }

  std::string joined() const {
    std::string all;
    for (const std::string& line : lines)
      all += (all.empty() ? "" : "; ") + line;
    return all;
  }

  std::vector<std::string> lines;
  std::vector<std::string> failed;   // cells named by formulaFailed
  std::vector<std::string> changes;  // "C1 4>31": place, result before, after
  bool keyIsWaiting = false;
  int recalculations = 0;
};

inline CellPlace place(std::string_view name) {
  return {name[0] - 'A' + 1, std::stoi(std::string(name.substr(1)))};
}

class SheetFixture {
 public:
  SheetFixture() {
    engine.setToday([] { return CalendarDate{2004, 3, 5}; });
  }

  // Typed entry without the recalculation: true when stored (a formula that reads).
  bool enter(std::string_view name, std::string_view text) {
    return engine.enterCellText(place(name), text, EntryRecalc::kNone) == EntryOutcome::kStored;
  }

  // What the cell shows: its number (%g), its text, or "=ERRO".
  std::string shown(std::string_view name) const {
    const TCELULA* cell = static_cast<const Sheet&>(sheet).cellAt(place(name));
    if (!cell) return "(none)";
    if (cell->kind != kKindFormula) return cell->text;
    if (cell->resultKind == kResultNumber) return number(cell->value);
    if (cell->resultKind == kResultText) return cell->resultText;
    return "kind" + std::to_string(cell->resultKind) + ":" + number(cell->value);
  }

  static std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
  }

  RecordedEvents events;
  Sheet sheet{events};
  SheetEngine engine{sheet};
};

}  // namespace celunova
