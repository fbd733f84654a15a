// SPDX-License-Identifier: GPL-3.0-or-later
// Widget hooks for tests: each does what the test sets, and an unset one does
// nothing (no screen review, no magnifier).
#pragma once

#include <functional>
#include <string_view>

#include "widgets/widget_hooks.h"

namespace celunova {

class TestWidgetHooks final : public WidgetHooks {
 public:
  bool screenReview() const override {
    if (!onScreenReview) return false;
    onScreenReview();
    return true;
  }
  void magnify(std::string_view text, int pos) const override {
    if (onMagnify) onMagnify(text, pos);
  }

  std::function<void()> onScreenReview;
  std::function<void(std::string_view text, int pos)> onMagnify;
};

}  // namespace celunova
