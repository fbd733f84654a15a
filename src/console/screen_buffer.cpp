// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen_buffer.h"

#include <algorithm>
#include <cstring>

namespace celunova {

// Turns text into changed cells and a list of the screen areas to repaint, which is appended to
// the caller's vector and never cleared here. writeText gathers the columns it touches on a row
// into one half-open run, and newLine closes that run before the row changes. put, fill and gotoXY
// report no damage, so whoever calls them directly has to see to the repaint.
ScreenBuffer::ScreenBuffer(uint8_t startAttribute) : textAttribute(startAttribute) {
  fill(startAttribute);
}

void ScreenBuffer::fill(uint8_t attr) {
  chars_.fill(' ');
  attrs_.fill(attr);
}

void ScreenBuffer::put(int col, int row, uint8_t ch, uint8_t attr) {
  chars_[index(col, row)] = ch;
  attrs_[index(col, row)] = attr;
}

void ScreenBuffer::gotoXY(int col, int row) {
  col_ = std::clamp(col, 1, kScreenColumns) - 1;
  row_ = std::clamp(row, 1, kScreenRows) - 1;
}

// The run is pushed first because it belongs to the row being left. On the last row the cursor
// stays there and the text moves up instead, so Scroll follows the run in the list.
void ScreenBuffer::newLine(int& runFrom, int& runTo, std::vector<Damage>& damage) {
  if (runTo > runFrom) damage.push_back({Damage::Kind::Run, row_, runFrom, runTo});
  runFrom = runTo = 0;
  ++row_;
  if (row_ < kScreenRows) return;
  row_ = kScreenRows - 1;
  const size_t rowBytes = kScreenColumns;
  // Source and target overlap, which memmove allows and memcpy does not. 24 rows of 80 bytes, 1920
  // in all, move up by one row.
  std::memmove(&chars_[0], &chars_[rowBytes], rowBytes * (kScreenRows - 1));
  std::memmove(&attrs_[0], &attrs_[rowBytes], rowBytes * (kScreenRows - 1));
  for (int c = 0; c < kScreenColumns; ++c)
    put(c, row_, ' ', textAttribute);
  damage.push_back({Damage::Kind::Scroll, 0, 0, kScreenColumns});
}

void ScreenBuffer::writeText(std::string_view text, std::vector<Damage>& damage) {
  int runFrom = col_;
  int runTo = col_;
  for (const char ch : text) {
    const auto b = static_cast<uint8_t>(ch);
    if (b == 7) {
      damage.push_back({Damage::Kind::Bell, row_, 0, 0});
    } else if (b == 8) {
      if (col_ > 0) {
        --col_;
        put(col_, row_, ' ', textAttribute);
        runFrom = std::min(runFrom, col_);
        runTo = std::max(runTo, col_ + 1);
      }
    } else if (b == 10) {
      newLine(runFrom, runTo, damage);
      col_ = 0;
      runFrom = runTo = 0;
    } else if (b == 13) {
      col_ = 0;
      runFrom = std::min(runFrom, col_);
    } else if (b >= 32) {
      // The wrap waits for the next printable byte: after 80 characters col_ rests at 80, and a
      // line feed then moves down one row, not two.
      if (col_ >= kScreenColumns) {
        col_ = 0;
        newLine(runFrom, runTo, damage);
      }
      put(col_, row_, b, textAttribute);
      runFrom = std::min(runFrom, col_);
      ++col_;
      runTo = std::max(runTo, col_);
    }
  }
  if (runTo > runFrom) damage.push_back({Damage::Kind::Run, row_, runFrom, runTo});
}

void ScreenBuffer::clearScreen(std::vector<Damage>& damage) {
  fill(textAttribute);
  col_ = row_ = 0;
  damage.push_back({Damage::Kind::Whole, 0, 0, kScreenColumns});
}

void ScreenBuffer::clearToEndOfLine(std::vector<Damage>& damage) {
  // With col_ at 80 the row is full, so nothing is blanked or reported.
  const int from = std::min(col_, kScreenColumns);
  for (int c = from; c < kScreenColumns; ++c)
    put(c, row_, ' ', textAttribute);
  if (from < kScreenColumns) damage.push_back({Damage::Kind::Run, row_, from, kScreenColumns});
}

}  // namespace celunova
