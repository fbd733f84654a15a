// SPDX-License-Identifier: GPL-3.0-or-later
// How the engine reports to the user without knowing screens or sound: the
// program's user interface implements this and hands it to the sheet. Keys
// are message keys ("PLERREXP"); the user interface looks up their texts.
#pragma once

#include <string_view>

namespace celunova {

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
  // A typed entry was refused ("PLERRNUM"): the message written at the start
  // of the edit line (column 1, row 3) and said.
  virtual void entryMessage(std::string_view key) { static_cast<void>(key); }
  // A status report on the bottom row ("PLLIMPA"), as statusMessage does.
  virtual void statusMessage(std::string_view key) { static_cast<void>(key); }
  // Every recalculation of the whole sheet ends here: the sheet is redrawn.
  virtual void recalculated() {}
};

}  // namespace celunova
