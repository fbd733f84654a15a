// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/reporter.h"

#include <algorithm>

namespace celunova {

void Reporter::tone() {
  if (holding_) {
    held_.push_back({cellOrder_, {}, 0});
    return;
  }
  events_.tone();
}

void Reporter::formulaError(std::string_view key, int column) {
  if (holding_) {
    held_.push_back({cellOrder_, key, column});
    return;
  }
  events_.formulaError(key, column);
}

void Reporter::holdFor(uint32_t cellOrder) {
  holding_ = true;
  cellOrder_ = cellOrder;
}

void Reporter::release() {
  holding_ = false;
  std::stable_sort(held_.begin(), held_.end(),
                   [](const Held& a, const Held& b) { return a.cellOrder < b.cellOrder; });
  for (const Held& report : held_) {
    if (report.key.empty()) {
      events_.tone();
    } else {
      events_.formulaError(report.key, report.column);
    }
  }
  held_.clear();
}

}  // namespace celunova
