// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/option_list.h"

#include <gtest/gtest.h>

#include "widgets/widgets_test_support.h"

namespace celunova {
namespace {

using testing::joined;
using testing::WidgetRig;

// Runs option lists with scripted keys and compares what was spoken, drawn and returned. The keys
// are queued before the list starts, because its loop reads until Enter or Esc. What a popup looks
// like is captured through the onScreenReview hook, which Alt+Ctrl+F9 fires in the middle of a
// run, since the popup has vanished when chooseMenuOption returns.
struct ListRig : WidgetRig {
  ListRig() : WidgetRig("", {"PLGAJU09", "PLAPAGA"}) {}
  // Built after the WidgetRig base, whose console and speech it uses. The list keeps a reference
  // to hooks, so a hook set later on the rig still takes effect.
  OptionList list{*console, *speech, hooks};

  // A popup at the cursor holding the given texts, keys "1", "2", ...
  int choose(const std::vector<std::string>& texts, const char* script) {
    list.openMenu(console->whereX(), console->whereY(), 20, static_cast<int>(texts.size()), 5);
    for (size_t i = 0; i < texts.size(); ++i)
      list.addMenuOption(std::to_string(i + 1), texts[i]);
    keys(script);
    return list.chooseMenuOption();
  }
};

const std::vector<std::string> kNine = {"o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8", "o9"};
const std::vector<std::string> kLetters = {"  A - Apaga", "  C - Copia", "  M - Move"};

// In the expected speech, "tone" is the click of a corrected move and "tick" the beep of a search
// that wraps. The closing Enter adds nothing, because the loop ends before it speaks again: four
// keys without effect give o1 five times, once at the start and once after each.
TEST(OptionList, KeysMoveSearchAndSpeak) {
  struct Case {
    const char* name;
    // A braced list written straight into a case lives as long as the array, because aggregate
    // initialisation with braces extends a temporary bound to a reference member.
    const std::vector<std::string>& options;
    const char* keys;
    int result;
    const char* said;
  } const cases[] = {
      {"up at the top", kNine, "<Up><End><Enter>", 9,
       "speak o1 / diphone o / number um / tone / speak o1 / diphone o / number um / "
       "speak o9 / diphone o / number nove"},
      {"page down past the end", kNine, "<Down><Down><PgDn><Enter>", 9,
       "speak o1 / diphone o / number um / speak o2 / diphone o / number dois / "
       "speak o3 / diphone o / number tres / tone / speak o9 / diphone o / number nove"},
      {"page up, home, ctrl-pgdn", kNine, "<PgUp><C-PgDn><Home><Enter>", 1,
       "speak o1 / diphone o / number um / tone / speak o1 / diphone o / number um / "
       "speak o9 / diphone o / number nove / speak o1 / diphone o / number um"},
      {"esc chooses nothing", kNine, "<Down><Esc>", 0,
       "speak o1 / diphone o / number um / speak o2 / diphone o / number dois"},
      {"keys without effect repeat", kNine, "<Left> ,<C-F9><Enter>", 1,
       "speak o1 / diphone o / number um / speak o1 / diphone o / number um / "
       "speak o1 / diphone o / number um / speak o1 / diphone o / number um / "
       "speak o1 / diphone o / number um"},
      {"right spells", kNine, "<Right><Enter>", 1,
       "speak o1 / diphone o / number um / wav _111.wav / wav _49.wav"},
      {"ctrl-q", kNine, "<Down><C-q><Enter>", 2,
       "speak o1 / diphone o / number um / speak o2 / diphone o / number dois / "
       "speak 2 de 9 / number dois / diphone  de  / number nove / speak o2 / "
       "diphone o / number dois"},
      {"first letter", kLetters, "c<Enter>", 2,
       "speak   A - Apaga / diphone   A  / wav _45.wav / pause 150 / diphone  Apaga  / "
       "speak   C - Copia / diphone   C  / wav _45.wav / pause 150 / diphone  Copia "},
      {"first letter wraps", kLetters, "<End>a<Enter>", 1,
       "speak   A - Apaga / diphone   A  / wav _45.wav / pause 150 / diphone  Apaga  / "
       "speak   M - Move / diphone   M  / wav _45.wav / pause 150 / diphone  Move  / "
       "tick / speak   A - Apaga / diphone   A  / wav _45.wav / pause 150 / "
       "diphone  Apaga "},
      {"first letter not found", kLetters, "z<Enter>", 1,
       "speak   A - Apaga / diphone   A  / wav _45.wav / pause 150 / diphone  Apaga  / "
       "tick / speak   A - Apaga / diphone   A  / wav _45.wav / pause 150 / "
       "diphone  Apaga "},
      {"outside the search set",
       {"<x", ">y"},
       "><Enter>",
       1,
       "speak <x / wav _60.wav / diphone x  / speak <x / wav _60.wav / diphone x "},
      {"accents",
       {"b", "\xe1gua", "c"},
       "A<Enter>",
       2,
       "speak b / diphone b  / speak \xe1gua / diphone \xe1gua "},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps the speech log and the last chosen text from carrying over.
    ListRig rig;
    rig.console->gotoXY(10, 5);
    EXPECT_EQ(rig.choose(c.options, c.keys), c.result) << c.name;
    EXPECT_EQ(joined(rig.said()), c.said) << c.name;
    EXPECT_EQ(rig.list.lastChosenText(),
              c.result ? c.options[static_cast<size_t>(c.result - 1)] : std::string())
        << c.name;
  }
}

// Takes each way speakOption can go: PLGAJU09 is recorded, B|PLAPAGA has a recording after its
// prefix, C|PLNADA has none and falls back to the text, and Right spells the last option. In the
// log _66 is the byte of B, and the _32 entries are the blanks, which spelling keeps.
TEST(OptionList, RecordedSoundsSpeakOptionsByKey) {
  ListRig rig;
  rig.list.openMenu(1, 1, 20, 4, 5);
  rig.list.addMenuOption("PLGAJU09", "  G - Gaju");
  rig.list.addMenuOption("B|PLAPAGA", "  B - Apaga");
  rig.list.addMenuOption("C|PLNADA", "  C - Nada");
  rig.list.addMenuOption("D", "  D - Ditto");
  rig.keys("<Down><Down><Down><Right><Enter>");
  EXPECT_EQ(rig.list.chooseMenuOption(), 4);
  EXPECT_EQ(joined(rig.said()),
            "wav PLGAJU09.wav / wav _66.wav / wav PLAPAGA.wav / speak   C - Nada / "
            "diphone   C  / wav _45.wav / pause 150 / diphone  Nada  / speak   D - Ditto / "
            "diphone   D  / wav _45.wav / pause 150 / diphone  Ditto  / wav _32.wav / "
            "wav _32.wav / wav _68.wav / wav _32.wav / wav _45.wav / wav _32.wav / "
            "wav _68.wav / wav _105.wav / wav _116.wav / wav _116.wav / wav _111.wav");
}

TEST(OptionList, CtrlCCopiesAndAltCtrlF9ReviewsTheScreen) {
  ListRig rig;
  int reviews = 0;
  rig.hooks.onScreenReview = [&] { ++reviews; };
  // Ctrl+F9 is sent once with Alt and once without; only the first may raise the counter.
  EXPECT_EQ(rig.choose(kNine, "<Down><C-c><A-C-F9><C-F9><Enter>"), 2);
  EXPECT_EQ(rig.backend.clipboardText, "o2");
  EXPECT_EQ(reviews, 1);
}

// Fills the screen with characters and colours that differ cell by cell.
void paintPattern(WidgetRig& rig) {
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      // Neighbouring cells differ, so a rectangle put back one cell off would show. The modulo
      // keeps the characters between 33 and 232, inside a byte and clear of the blank.
      rig.console->restoreCell(col, row, static_cast<uint8_t>(33 + (col * 7 + row) % 200),
                               static_cast<uint8_t>(col * 3 + row * 5));
    }
  }
}

TEST(OptionList, PopupIsDrawnWhereItFitsAndLeavesTheScreenAsItWas) {
  struct Case {
    int x, y, width, height;
    // 70 + 22 passes column 80, so the list moves to 80 - 22 = 58; 20 + 9 passes row 25, so it
    // moves to row 17. The third popup fits where it is asked for.
    int drawnCol, drawnRow;
  } const cases[] = {{70, 5, 22, 3, 58, 5}, {10, 20, 10, 9, 10, 17}, {1, 1, 10, 3, 1, 1}};
  for (const Case& c : cases) {
    ListRig rig;
    paintPattern(rig);
    rig.console->gotoXY(33, 12);
    rig.console->setTextAttribute(0x1E);
    const ScreenBuffer before = rig.console->screen();
    std::string seen;
    uint8_t currentAttr = 0, otherAttr = 0;
    rig.hooks.onScreenReview = [&] {
      seen = rig.row(c.drawnRow + 1).substr(c.drawnCol - 1, c.width);
      currentAttr = rig.console->screenAttrAt(c.drawnCol, c.drawnRow + 1);
      otherAttr = rig.console->screenAttrAt(c.drawnCol, c.drawnRow);
    };
    rig.list.openMenu(c.x, c.y, c.width, c.height, 5);
    rig.list.addMenuOption("K1", "one");
    rig.list.addMenuOption("K2", "two");
    rig.list.addMenuOption("K3", "three");
    rig.keys("<Down><A-C-F9><Enter>");
    EXPECT_EQ(rig.list.chooseMenuOption(), 2);
    EXPECT_EQ(seen, "two" + std::string(static_cast<size_t>(c.width - 3), ' ')) << c.x;
    EXPECT_EQ(currentAttr, 0x5F) << c.x;  // the highlight is taken off while a key is applied
    EXPECT_EQ(otherAttr, 0x5F) << c.x;
    EXPECT_EQ(testing::screenDifference(rig.console->screen(), before), "");
    // selectOption leaves the cursor below the list in column 1, so these values show that the
    // restore came after it.
    EXPECT_EQ(rig.console->whereX(), 33);
    EXPECT_EQ(rig.console->whereY(), 12);
    EXPECT_EQ(rig.console->textAttribute(), 0x1E);
  }
}

TEST(OptionList, LongListScrollsToKeepTheCurrentOptionOnScreen) {
  ListRig rig;
  // Rows 20 to 25 hold six of the ten options: End shows 5 to 10, Home brings back 1 to 6. No
  // popup is opened, so the drawing is still there to check afterwards.
  rig.list.initOptionList(1, 20, 10);
  for (int i = 1; i <= 10; ++i)
    rig.list.addMenuOption("K", "opt" + std::to_string(i));
  rig.keys("<End>");
  std::string lastRow;
  rig.hooks.onScreenReview = [&] { lastRow = rig.row(25).substr(0, 10); };
  rig.keys("<A-C-F9><Home><Enter>");
  EXPECT_EQ(rig.list.selectOption(1), 1);
  EXPECT_EQ(lastRow, "opt10     ");
  EXPECT_EQ(rig.row(20).substr(0, 10), "opt1      ");
  EXPECT_EQ(rig.row(25).substr(0, 10), "opt6      ");
  EXPECT_EQ(rig.console->screenAttrAt(1, 20) & 0x0F, 14);  // the chosen one stays highlighted
  EXPECT_EQ(rig.console->screenAttrAt(1, 21) & 0x0F, 15);
  EXPECT_EQ(rig.console->whereX(), 1);
  // 20 + 10 would be row 30; the cursor is held on the last row.
  EXPECT_EQ(rig.console->whereY(), 25);
}

}  // namespace
}  // namespace celunova
