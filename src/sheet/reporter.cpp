// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/reporter.h"

#include <algorithm>

#include "sheet/formula_code.h"

namespace celunova {

// Sends tones and formula errors straight to events_ until holdFor() is called; from then on they
// are stored under the current cell's key, or dropped. release() sorts what was stored by cell,
// gives it out and returns to direct reporting.
void Reporter::tone() {
  if (!holding_) {
    events_.tone();
  } else if (!dropping_) {
    held_.push_back({cellKey_, {}, 0});
  }
}

void Reporter::formulaError(std::string_view key, int column) {
  if (!holding_) {
    events_.formulaError(key, column);
  } else if (!dropping_) {
    held_.push_back({cellKey_, key, column});
  }
}

void Reporter::holdFor(uint32_t cellKey, bool wasError) {
  holding_ = true;
  dropping_ = wasError;
  cellKey_ = cellKey;
}

void Reporter::release(uint32_t entered) {
  holding_ = false;
  dropping_ = false;
  // Stable, so that a cell's tone and message keep the order in which they were raised.
  std::stable_sort(held_.begin(), held_.end(),
                   [](const Held& a, const Held& b) { return a.cellKey < b.cellKey; });
  for (size_t i = 0; i < held_.size();) {
    size_t end = i + 1;
    while (end < held_.size() && held_[end].cellKey == held_[i].cellKey)
      ++end;
    // kNoCell equals no cell's key, so with it every held cell is reported by name.
    if (held_[i].cellKey != entered) {
      giveBroken(&held_[i], &held_[end]);
    } else {
      for (size_t k = i; k < end; ++k) {
        if (held_[k].key.empty()) {
          events_.tone();
        } else {
          events_.formulaError(held_[k].key, held_[k].column);
        }
      }
    }
    i = end;
  }
  held_.clear();
}

// Another cell's reports, as they came but with the cell named: its tones,
// and its message or, when it has none, the cell alone.
void Reporter::giveBroken(const Held* first, const Held* end) {
  const CellPlace place = keyPlace(first->cellKey);
  bool named = false;
  for (const Held* report = first; report != end; ++report) {
    if (report->key.empty()) {
      events_.tone();
    } else {
      events_.formulaFailed(place, report->key, report->column);
      named = true;
    }
  }
  // A cell such as =1/0 may raise only a tone; the empty key and column 0 still name it.
  if (!named) events_.formulaFailed(place, {}, 0);
}

}  // namespace celunova
