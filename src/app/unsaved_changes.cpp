// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/unsaved_changes.h"

#include "files/sheet_fingerprint.h"

namespace celunova {

// Answers whether the sheet differs from its last saved state, comparing stamps first and taking a
// new fingerprint when the stamp has moved since the last check.
SheetStamp stampOf(const Sheet& sheet) {
  return {sheet.changeCount(), sheet.colWidth, sheet.recalcMode, sheet.sheetName};
}

void UnsavedChanges::markSaved() {
  savedFingerprint_ = sheetFingerprint(sheet_);
  checked_ = stampOf(sheet_);
  unsaved_ = false;
}

bool UnsavedChanges::unsaved() {
  SheetStamp now = stampOf(sheet_);
  if (now == checked_) return unsaved_;
  // A change that was taken back moves the stamp but can restore the saved fingerprint, so the
  // answer may return to false.
  unsaved_ = sheetFingerprint(sheet_) != savedFingerprint_;
  checked_ = std::move(now);
  return unsaved_;
}

}  // namespace celunova
