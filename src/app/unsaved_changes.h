// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the sheet holds work that no file keeps: it is compared with what
// it was when last saved or read (a new sheet counts as read). The exact
// answer costs a pass over the sheet, so a cheap stamp of everything a
// change touches says first whether anything moved at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sheet/sheet.h"

namespace celunova {

// Moves whenever the sheet may have changed (a cell handed out for change,
// a width, the name, the recalculation setting).
struct SheetStamp {
  uint64_t changes = 0;
  std::array<uint8_t, kSheetColumns + 1> widths{};
  uint8_t recalcMode = 0;
  std::string name;

  friend bool operator==(const SheetStamp&, const SheetStamp&) = default;
};

SheetStamp stampOf(const Sheet& sheet);

class UnsavedChanges {
 public:
  explicit UnsavedChanges(const Sheet& sheet) : sheet_(sheet) { markSaved(); }

  // The sheet now holds what a file holds (saved, read, or a new sheet).
  void markSaved();
  bool unsaved();
  // Without the pass over the sheet: true when nothing moved since the sheet
  // was last found to be as saved.
  bool knownSaved() const { return !unsaved_ && stampOf(sheet_) == checked_; }

 private:
  const Sheet& sheet_;
  uint64_t savedFingerprint_ = 0;
  SheetStamp checked_;  // the last stamp the answer was worked out for
  bool unsaved_ = false;
};

}  // namespace celunova
