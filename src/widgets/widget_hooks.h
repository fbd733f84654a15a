// SPDX-License-Identifier: GPL-3.0-or-later
// What the widgets call that lives elsewhere: screen review (Alt+Ctrl+F9) and
// the low-vision magnifier. The app sets them once; unset hooks do nothing, and
// Alt+Ctrl+F9 then behaves as Ctrl+F9 does without Alt.
#pragma once

#include <functional>
#include <string_view>

namespace celunova {

struct WidgetHooks {
  std::function<void()> screenReview;
  // The text around a 1-based cursor position (0: no cursor; empty text: clear).
  std::function<void(std::string_view text, int pos)> showInMagnifier;

  void magnify(std::string_view text, int pos) const {
    if (showInMagnifier) showInMagnifier(text, pos);
  }
};

}  // namespace celunova
