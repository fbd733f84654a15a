// SPDX-License-Identifier: GPL-3.0-or-later
// What the widgets call that the program wires from elsewhere: screen review
// (Alt+Ctrl+F9) and the low-vision magnifier. The app implements it over its
// ScreenReview and Magnifier, which themselves take the widgets' hooks.
#pragma once

#include <string_view>

namespace celunova {

class WidgetHooks {
 public:
  virtual ~WidgetHooks() = default;
  // Runs screen review; false when the program has none, and Alt+Ctrl+F9 then
  // behaves as Ctrl+F9 does without Alt.
  virtual bool screenReview() const = 0;
  // The text around a 1-based cursor position (0: no cursor; empty text: clear).
  virtual void magnify(std::string_view text, int pos) const = 0;
};

}  // namespace celunova
