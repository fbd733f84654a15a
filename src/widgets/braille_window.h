// SPDX-License-Identifier: GPL-3.0-or-later
// The part of a screen row a braille display shows: a display narrower than
// the row shows a window of its width, moved by whole widths with the
// display's panning keys and moved to the console cursor whenever a row with
// the cursor arrives outside it; a row without the cursor shows from its
// start. Pure: rows and keys in, cells out.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

class BrailleWindow {
 public:
  // `width` cells, at least 1.
  void setWidth(int width);
  int width() const { return width_; }

  // A row (cp1252) and the cursor's 0-based column, -1 for none.
  void setRow(std::string_view text, int cursorColumn);
  // One width left or right; false at either end (nothing moved).
  bool panLeft();
  bool panRight();
  // Back to the cursor's window.
  void toCursor();

  // The `width` characters shown, padded with blanks.
  std::string cells() const;
  // The cursor's 0-based cell on the display, -1 when it is not shown.
  int cursorCell() const;
  int start() const { return start_; }

 private:
  std::string text_;
  int cursor_ = -1;
  int width_ = 40;
  int start_ = 0;
};

}  // namespace celunova
