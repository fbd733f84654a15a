// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/braille_window.h"

#include <gtest/gtest.h>

#include <string>

namespace celunova {
namespace {

// An 80-character row whose columns show their tens: "0000000000111...".
std::string tensRow() {
  std::string row;
  // Integer division: columns 0 to 9 give '0', columns 70 to 79 give '7'.
  for (int c = 0; c < 80; ++c)
    row += static_cast<char>('0' + c / 10);
  return row;
}

// One window goes through the steps in order, so an expected start can depend on the step before.
TEST(BrailleWindow, FollowsTheCursorAndPansByWidths) {
  BrailleWindow w;
  w.setWidth(40);
  const std::string row = tensRow();
  struct Step {
    const char* what;
    int cursor;  // -2: pan left, -3: pan right, -4: to the cursor; else a row with this cursor
    int start;
    int cursorCell;
    bool moved;
  } steps[] = {
      {"cursor at column 5", 5, 0, 5, true},
      {"cursor at column 45: the right half", 45, 40, 5, true},
      {"cursor back inside", 41, 40, 1, true},
      {"pan right at the end", -3, 40, 1, false},
      {"pan left", -2, 0, -1, true},
      {"pan left at the start", -2, 0, -1, false},
      {"cursor at 79", 79, 40, 39, true},
      {"a row without the cursor shows from its start", -1, 0, -1, true},
      {"cursor at 79 again", 79, 40, 39, true},
      {"back to the cursor after panning", -4, 40, 39, true},
  };
  for (const Step& s : steps) {
    // Only panning reports whether it moved; the other steps keep true.
    bool moved = true;
    if (s.cursor == -2) {
      moved = w.panLeft();
    } else if (s.cursor == -3) {
      moved = w.panRight();
    } else if (s.cursor == -4) {
      // Panning away first gives toCursor something to undo: 40 goes to 0 and back to 40.
      w.panLeft();
      w.toCursor();
    } else {
      w.setRow(row, s.cursor);
    }
    EXPECT_EQ(moved, s.moved) << s.what;
    EXPECT_EQ(w.start(), s.start) << s.what;
    EXPECT_EQ(w.cursorCell(), s.cursorCell) << s.what;
    EXPECT_EQ(w.cells(), row.substr(static_cast<size_t>(s.start), 40)) << s.what;
  }
}

// An 80-column row at width 32 has windows at 0, 32 and 64; the last holds 16 characters and 16
// blanks.
TEST(BrailleWindow, WidthsThatDoNotDivideTheRow) {
  BrailleWindow w;
  w.setWidth(32);
  w.setRow(tensRow(), 70);
  EXPECT_EQ(w.start(), 64);
  EXPECT_EQ(w.cells(), "6666667777777777" + std::string(16, ' '));
  EXPECT_EQ(w.cursorCell(), 6);
  // 64 + 32 is past the row's 80 characters, so nothing is left to show.
  EXPECT_FALSE(w.panRight());
  // Start 64 realigns to 64 - 64 % 80 = 0, and the cursor's window also starts at 0.
  w.setWidth(80);
  EXPECT_EQ(w.start(), 0);
  EXPECT_EQ(w.cursorCell(), 70);
}

}  // namespace
}  // namespace celunova
