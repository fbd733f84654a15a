// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: two sheets given the same edits, one recalculated from what
// the changes reach, the other as a whole. Whatever the edits, both must end
// with the same results and have given the same reports and the same lists
// of changed values. Used by the unit test and the fuzz target.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "sheet/sheet_test_support.h"

namespace celunova {

class RecalcTwins {
 public:
  // A typed text, computed at once as the editor does.
  void enter(CellPlace place, std::string_view text) {
    reached_.engine.enterCellText(place, text, EntryRecalc::kAlways);
    whole_.engine.enterCellText(place, text, EntryRecalc::kNone);
    whole_.engine.recalcAll(RecalcScope::kWhole, place);
  }
  // A typed text left for a later recalculation, as an import does.
  void store(CellPlace place, std::string_view text) {
    for (SheetFixture* f : {&reached_, &whole_})
      f->engine.enterCellText(place, text, EntryRecalc::kNone);
  }
  // A number changed in place, as the block operations do.
  void setValue(CellPlace place, double value) {
    for (SheetFixture* f : {&reached_, &whole_}) {
      if (TCELULA* cell = f->sheet.cellAt(place)) cell->value = value;
    }
  }
  void clear() {
    for (SheetFixture* f : {&reached_, &whole_})
      f->sheet.clearAllCells();
  }
  void recalc() {
    reached_.engine.recalcAll();
    whole_.engine.recalcAll(RecalcScope::kWhole);
  }

  // The first difference within columns 1..cols and rows 1..rows, or "".
  std::string difference(int cols, int rows) const {
    for (int row = 1; row <= rows; ++row) {
      for (int col = 1; col <= cols; ++col) {
        const std::string name = Sheet::cellName({col, row});
        const std::string a = reached_.shown(name);
        const std::string b = whole_.shown(name);
        if (a != b) return name + ": " + a + " against " + b;
      }
    }
    if (reached_.events.lines != whole_.events.lines)
      return "reports: " + reached_.events.joined() + " against " + whole_.events.joined();
    if (reached_.events.failed != whole_.events.failed) return "cells named in reports";
    if (reached_.events.changes != whole_.events.changes) return "changed values";
    return {};
  }

 private:
  SheetFixture reached_;
  SheetFixture whole_;
};

}  // namespace celunova
