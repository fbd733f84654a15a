// SPDX-License-Identifier: GPL-3.0-or-later
// What a popup covers: a rectangle of screen cells (characters and
// attributes), the text attribute and the cursor, put back exactly when the
// popup closes so the caller's screen is left as it was.
#pragma once

#include <cstdint>
#include <vector>

namespace celunova {

class Console;

class ScreenSave {
 public:
  // 1-based, inclusive; the rectangle is cut to the screen.
  void save(const Console& console, int left, int top, int right, int bottom);
  void restore(Console& console) const;

 private:
  int left_ = 1, top_ = 1, right_ = 0, bottom_ = 0;
  int cursorCol_ = 1, cursorRow_ = 1;
  uint8_t attribute_ = 0x0F;
  std::vector<uint8_t> chars_, attrs_;
};

}  // namespace celunova
