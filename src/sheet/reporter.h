// SPDX-License-Identifier: GPL-3.0-or-later
// Where the reader and the evaluation send their tones and formula errors.
// Normally straight to the SheetEvents; during a whole-sheet recalculation,
// which computes cells in dependency order, they are held back with the cell
// they belong to and replayed in reading order (top to bottom, each row left
// to right), so the user hears them in the order of the sheet.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sheet/sheet_events.h"

namespace celunova {

class Reporter {
 public:
  explicit Reporter(SheetEvents& events) : events_(events) {}

  void tone();
  void formulaError(std::string_view key, int column);

  // Holds reports back; `cellOrder` orders the cell they belong to.
  void holdFor(uint32_t cellOrder);
  // Gives every held report in cell order (stable within a cell) and goes
  // back to reporting at once.
  void release();

 private:
  struct Held {
    uint32_t cellOrder;
    std::string_view key;  // empty for the tone; keys are string literals
    int column;
  };
  SheetEvents& events_;
  bool holding_ = false;
  uint32_t cellOrder_ = 0;
  std::vector<Held> held_;
};

}  // namespace celunova
