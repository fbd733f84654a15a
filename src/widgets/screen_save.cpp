// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/screen_save.h"

#include <algorithm>

#include "console/console.h"

namespace celunova {

void ScreenSave::save(const Console& console, int left, int top, int right, int bottom) {
  left_ = std::max(left, 1);
  top_ = std::max(top, 1);
  right_ = std::min(right, kScreenColumns);
  bottom_ = std::min(bottom, kScreenRows);
  cursorCol_ = std::min(console.whereX(), kScreenColumns);
  cursorRow_ = console.whereY();
  attribute_ = console.textAttribute();
  chars_.clear();
  attrs_.clear();
  for (int row = top_; row <= bottom_; ++row) {
    for (int col = left_; col <= right_; ++col) {
      chars_.push_back(console.screenCharAt(col, row));
      attrs_.push_back(console.screenAttrAt(col, row));
    }
  }
}

void ScreenSave::restore(Console& console) const {
  // Cell by cell: written text would follow the colour rules of the console
  // (fixed colours ignore colour changes) and could scroll at the last cell.
  size_t i = 0;
  for (int row = top_; row <= bottom_; ++row) {
    for (int col = left_; col <= right_; ++col, ++i) {
      console.restoreCell(col, row, chars_[i], attrs_[i]);
    }
  }
  console.setTextAttribute(attribute_);
  console.gotoXY(cursorCol_, cursorRow_);
  console.repaintWindow();
}

}  // namespace celunova
