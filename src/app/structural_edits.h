// SPDX-License-Identifier: GPL-3.0-or-later
// Inserting and removing a whole row or column, or one cell inside the
// cursor's column: cells shift, and every formula's references into the
// shifted part move with them.
#pragma once

#include "app/ui_parts.h"

namespace celunova {

struct SheetShift;

class StructuralEdits {
 public:
  explicit StructuralEdits(UiParts parts) : p_(parts) {}

  void insertRow();
  void removeRow();
  void insertColumn();
  void removeColumn();
  void insertInColumn();
  void removeFromColumn();

 private:
  // Last used row, or 1 for an empty sheet.
  int lastRow() const;
  // Rewrites every formula of the sheet as it now stands, recalculates and reports.
  void relocateAndReport(const SheetShift& shift, const char* messageKey);

  UiParts p_;
};

}  // namespace celunova
