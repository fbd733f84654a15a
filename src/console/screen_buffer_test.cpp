// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen_buffer.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

// Checks the writing rules of the screen through its cells, its cursor and the damage it reports.
// Every test builds its own ScreenBuffer and damage list, so none depends on another. gotoXY
// counts from 1 while cells, cursor and damage count from 0, so gotoXY(3, 25) is column 2 of row
// 24 in the expectations.
std::string row(const ScreenBuffer& s, int r) {
  return std::string(s.rowText(r));
}

TEST(ScreenBuffer, EightyCharactersWrapOnlyAtTheNextOne) {
  ScreenBuffer s;
  std::vector<Damage> d;
  // The row is exactly full, so the cursor stays past its end on row 0 until the "b" forces the
  // wrap.
  s.writeText(std::string(80, 'a'), d);
  EXPECT_EQ(s.cursorCol(), 80);
  EXPECT_EQ(s.cursorRow(), 0);
  s.writeText("b", d);
  EXPECT_EQ(s.charAt(0, 1), 'b');
  EXPECT_EQ(s.cursorCol(), 1);
  EXPECT_EQ(s.cursorRow(), 1);
}

TEST(ScreenBuffer, LineFeedOnTheLastRowScrolls) {
  ScreenBuffer s(0x07);
  std::vector<Damage> d;
  s.writeText("first", d);
  s.gotoXY(3, 25);
  s.writeText("last", d);
  s.textAttribute = 0x1F;
  // Emptied so that the damage checked below can come from the line feed alone.
  d.clear();
  s.writeText("\n", d);
  EXPECT_EQ(row(s, 0).substr(0, 5), "     ");
  EXPECT_EQ(row(s, 23).substr(2, 4), "last");
  EXPECT_EQ(row(s, 24), std::string(80, ' '));
  // The row that scrolls in takes the attribute current at that moment, 0x1F, and not the 0x07 the
  // screen started with.
  EXPECT_EQ(s.attrAt(10, 24), 0x1F);
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.cursorCol(), 0);
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d.back().kind, Damage::Kind::Scroll);
}

TEST(ScreenBuffer, ControlBytes) {
  struct Case {
    const char* text;
    const char* rowStart;
    int col;
  } cases[] = {
      {"\bab", "ab  ", 2},   // backspace at column 1 does nothing
      {"ab\b", "a   ", 1},   // backspace blanks the cell before
      {"a\tb", "ab  ", 2},   // a tab writes nothing and does not move
      {"ab\rc", "cb  ", 1},  // carriage return goes to column 1
      {"a\x01\x1F"
       "b",
       "ab  ", 2},  // other control bytes are ignored
  };
  for (const Case& c : cases) {
    ScreenBuffer s;
    std::vector<Damage> d;
    s.writeText(c.text, d);
    // Four cells are compared, so a blank left by a backspace or a stray byte after the text would
    // show.
    EXPECT_EQ(row(s, 0).substr(0, 4), c.rowStart) << c.text;
    EXPECT_EQ(s.cursorCol(), c.col) << c.text;
  }
}

TEST(ScreenBuffer, GotoClampsAndRepaintCoversTheChangedRun) {
  ScreenBuffer s;
  s.gotoXY(0, 0);
  EXPECT_EQ(s.cursorCol(), 0);
  EXPECT_EQ(s.cursorRow(), 0);
  s.gotoXY(200, 90);
  EXPECT_EQ(s.cursorCol(), 79);
  EXPECT_EQ(s.cursorRow(), 24);
  s.gotoXY(10, 3);
  std::vector<Damage> d;
  // Starting at column 9, "xy" fills 9 and 10, the two backspaces blank them again and "z" lands
  // on 9. The single run still reaches 11, because the blanked cell at 10 must be repainted too.
  s.writeText("xy\b\bz", d);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].row, 2);
  EXPECT_EQ(d[0].from, 9);
  EXPECT_EQ(d[0].to, 11);
}

TEST(ScreenBuffer, ClearToEndOfLineUsesTheCurrentAttribute) {
  ScreenBuffer s(0x0F);
  std::vector<Damage> d;
  s.writeText("hello", d);
  s.gotoXY(3, 1);
  s.textAttribute = 0x40;
  s.clearToEndOfLine(d);
  EXPECT_EQ(row(s, 0).substr(0, 5), "he   ");
  // Cell 1 lies before the cursor and keeps its old attribute; clearing starts at the cursor's own
  // cell, 2.
  EXPECT_EQ(s.attrAt(1, 0), 0x0F);
  EXPECT_EQ(s.attrAt(2, 0), 0x40);
  EXPECT_EQ(s.attrAt(79, 0), 0x40);
  EXPECT_EQ(s.cursorCol(), 2);
}

}  // namespace
}  // namespace celunova
