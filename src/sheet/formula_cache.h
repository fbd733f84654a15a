// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled code of every formula cell, kept between recalculations and
// replaced when the cell's text or kind changes. All codes live in one array
// of words; a code that is replaced leaves a hole, and the array is packed
// again when the holes outgrow the live codes.
#pragma once

#include <cstdint>
#include <vector>

#include "sheet/formula_code.h"
#include "sheet/sheet.h"

namespace celunova {

class FormulaCache {
 public:
  // nullptr when the cell holds no compiled formula.
  const uint32_t* codeAt(uint32_t key) const {
    if (key >= index_.size() || index_[key] == 0) return nullptr;
    return arena_.data() + index_[key] - 1;
  }
  bool has(uint32_t key) const { return key < index_.size() && index_[key] != 0; }
  // True when the cell's code changed (or was new).
  bool store(uint32_t key, const std::vector<uint32_t>& code);
  // True when the cell had a code.
  bool remove(uint32_t key);
  void clear();
  size_t count() const { return count_; }
  // One past the highest key that has held a code since the last clear().
  size_t keyLimit() const { return keyLimit_; }

 private:
  void pack();

  std::vector<uint32_t> index_;  // key -> offset + 1 into arena_, 0 for none
  std::vector<uint32_t> arena_;
  size_t garbage_ = 0;
  size_t count_ = 0;
  size_t keyLimit_ = 0;
};

}  // namespace celunova
