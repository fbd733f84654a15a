// SPDX-License-Identifier: GPL-3.0-or-later
// How the engine reports to the user without knowing screens or sound: the
// program's user interface implements this and hands it to the sheet. Keys
// are message keys ("PLERREXP"); the user interface looks up their texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet/cell.h"
#include "sheet/cell_place.h"

namespace celunova {

// A formula cell's computed result as the cell holds it: `kind` is its
// resultKind, then its value and resultText.
struct CellResult {
  uint8_t kind = kResultNone;
  double value = 0;
  std::string text;

  static CellResult of(const TCELULA& cell) {
    return {cell.resultKind, cell.value, cell.resultText};
  }
  // Equal results; NaN equals NaN, so a NaN result is not a change.
  bool sameAs(const TCELULA& cell) const {
    return kind == cell.resultKind && text == cell.resultText &&
           (value == cell.value || (value != value && cell.value != cell.value));
  }
};

// One formula cell whose result a recalculation changed.
struct ValueChange {
  CellPlace place;
  CellResult before;
  CellResult after;
};

class SheetEvents {
 public:
  virtual ~SheetEvents() = default;
  // The short tone for a refused operation or a failed computation. Keys
  // typed ahead stay queued: a paste goes on after a formula that failed.
  virtual void tone() = 0;
  // True when the user has already typed the next key.
  virtual bool keyWaiting() = 0;
  // A formula could not be read or computed: the message of `key` on row 2
  // from column 1 followed by " na coluna " and `column`, written and said.
  // Given at most once per reading of a formula.
  virtual void formulaError(std::string_view key, int column) {
    static_cast<void>(key);
    static_cast<void>(column);
  }
  // A formula other than the one just entered became an error through a
  // change: the message of `key` with its `column`, said with the cell named,
  // or, when its reading gave only the tone (given before), an empty key.
  virtual void formulaFailed(CellPlace place, std::string_view key, int column) {
    static_cast<void>(place);
    static_cast<void>(key);
    static_cast<void>(column);
  }
  // A typed entry was refused ("PLERRNUM"): the message written at the start
  // of the edit line (column 1, row 3) and said.
  virtual void entryMessage(std::string_view key) { static_cast<void>(key); }
  // A status report on the bottom row ("PLLIMPA"), as statusMessage does.
  virtual void statusMessage(std::string_view key) { static_cast<void>(key); }
  // Once at the end of every recalculation, before recalculated(): the
  // formula cells whose result changed, in the order they were computed (each
  // after the cells it reads). A cell's first result is not a change: one
  // never computed before is not listed, nor is anything in the first
  // recalculation after the sheet was cleared (a new or loaded sheet). Often
  // empty.
  virtual void valuesChanged(const std::vector<ValueChange>& changes) {
    static_cast<void>(changes);
  }
  // Every recalculation ends here: the sheet is redrawn.
  virtual void recalculated() {}
};

}  // namespace celunova
