// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets' hooks of the program: screen review and the magnifier, both
// owned by App, which hands this object to every widget.
#pragma once

#include <string_view>

#include "widgets/magnifier.h"
#include "widgets/screen_review.h"
#include "widgets/widget_hooks.h"

namespace celunova {

class AppWidgetHooks final : public WidgetHooks {
 public:
  AppWidgetHooks(ScreenReview& review, Magnifier& magnifier)
      : review_(review), magnifier_(magnifier) {}
  bool screenReview() const override {
    review_.screenReview();
    return true;
  }
  void magnify(std::string_view text, int pos) const override {
    magnifier_.showInMagnifier(text, pos);
  }

 private:
  ScreenReview& review_;
  Magnifier& magnifier_;
};

}  // namespace celunova
