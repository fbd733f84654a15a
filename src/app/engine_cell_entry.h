// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's typed entry as the file readers see it (CSV import stores
// each field as if typed).
#pragma once

#include "files/cell_entry.h"
#include "sheet/sheet_engine.h"

namespace celunova {

class EngineCellEntry final : public CellEntry {
 public:
  explicit EngineCellEntry(SheetEngine& engine) : engine_(engine) {}

  bool storeCellText(int col, int row, std::string_view text) override {
    return engine_.storeCellText(col, row, text);
  }
  bool checkFormulaCell(int col, int row, std::string_view text) override {
    return engine_.checkFormulaCell(col, row, text);
  }

 private:
  SheetEngine& engine_;
};

}  // namespace celunova
