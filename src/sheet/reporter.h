// SPDX-License-Identifier: GPL-3.0-or-later
// Where the reader and the evaluation send their tones and formula errors.
// Normally straight to the SheetEvents; during a recalculation, which
// computes cells in dependency order, they are held back with the cell they
// belong to and given at the end in reading order (top to bottom, each row
// left to right), so the user hears them in the order of the sheet. Only a
// cell that becomes an error is heard: the cell just entered as the reader
// reports it, any other once and named; a cell that was "=ERRO" already
// stays quiet.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sheet/sheet_events.h"

namespace celunova {

// A cell key that is no cell.
inline constexpr uint32_t kNoCell = UINT32_MAX;

class Reporter {
 public:
  explicit Reporter(SheetEvents& events) : events_(events) {}

  void tone();
  void formulaError(std::string_view key, int column);

  // Holds back the reports of the cell `cellKey`, or drops them when the
  // cell `wasError` already.
  void holdFor(uint32_t cellKey, bool wasError);
  // Gives the held reports in cell order and goes back to reporting at once.
  // Those of `entered` (a cell key, or kNoCell) are given as they came.
  void release(uint32_t entered);

 private:
  struct Held {
    uint32_t cellKey;
    std::string_view key;  // empty for the tone; keys are string literals
    int column;
  };
  void giveBroken(const Held* first, const Held* end);

  SheetEvents& events_;
  bool holding_ = false;
  bool dropping_ = false;
  uint32_t cellKey_ = 0;
  std::vector<Held> held_;
};

}  // namespace celunova
