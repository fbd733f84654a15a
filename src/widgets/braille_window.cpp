// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/braille_window.h"

#include <algorithm>

namespace celunova {

// Chooses which slice of a row is shown. setRow stores the row and cursor, and cells and
// cursorCell read them back through start_. start_ stays a multiple of width_ through all moves,
// so the windows are fixed pages of the row.
void BrailleWindow::setWidth(int width) {
  width_ = std::max(width, 1);
  start_ -= start_ % width_;
  toCursor();
}

void BrailleWindow::setRow(std::string_view text, int cursorColumn) {
  text_ = std::string(text);
  cursor_ = cursorColumn;
  if (cursor_ < 0 || start_ >= static_cast<int>(text_.size())) {
    start_ = 0;
  } else if (cursor_ < start_ || cursor_ >= start_ + width_) {
    toCursor();
  }
}

bool BrailleWindow::panLeft() {
  if (start_ == 0) return false;
  start_ = std::max(0, start_ - width_);
  return true;
}

bool BrailleWindow::panRight() {
  if (start_ + width_ >= static_cast<int>(text_.size())) return false;
  start_ += width_;
  return true;
}

void BrailleWindow::toCursor() {
  // With width 32 and the cursor at 70, 70 - 6 gives 64.
  start_ = cursor_ >= 0 ? cursor_ - cursor_ % width_ : start_;
}

std::string BrailleWindow::cells() const {
  std::string shown;
  // substr throws when the start lies past the end of the text.
  if (start_ < static_cast<int>(text_.size())) {
    shown = text_.substr(static_cast<size_t>(start_), static_cast<size_t>(width_));
  }
  shown.resize(static_cast<size_t>(width_), ' ');
  return shown;
}

int BrailleWindow::cursorCell() const {
  if (cursor_ < start_ || cursor_ >= start_ + width_) return -1;
  return cursor_ - start_;
}

}  // namespace celunova
