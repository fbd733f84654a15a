// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "sheet/sheet_test_support.h"

namespace celunova {
namespace {

// Checks which kind, value and text a typed entry leaves in its cell, which events it reports and
// when a recalculation follows. Tests that need a sheet build a fresh SheetFixture, and the loops
// build one per case, because the recorded events pile up for the fixture's lifetime. Entries are
// mostly made without recalculation so that the stored cell can be examined alone.
struct EntryCase {
  const char* typed;
  int kind;
  double value;
  const char* text;
  // The recorded event lines joined by "; ", so an empty string requires that nothing was
  // reported.
  const char* events;
};

// Alpha rows without an event, such as "+7" and "--5", fail looksNumeric and are plain text. Those
// with PLERRNUM pass it but do not convert, and still keep their text.
const EntryCase kEntryCases[] = {
    {"12,5", kKindNumber, 12.5, "12,5", ""},
    {"12.5", kKindNumber, 12.5, "12.5", ""},
    {"-7", kKindNumber, -7, "-7", ""},
    {"+7", kKindAlpha, 0, "+7", ""},
    {"1,000.5", kKindAlpha, 0, "1,000.5", "entry PLERRNUM"},
    {"-", kKindAlpha, 0, "-", "entry PLERRNUM"},
    {".", kKindAlpha, 0, ".", "entry PLERRNUM"},
    {",5", kKindNumber, 0.5, ",5", ""},
    {"5.", kKindNumber, 5, "5.", ""},
    {"--5", kKindAlpha, 0, "--5", ""},
    {"1 2", kKindAlpha, 0, "1 2", ""},
    {"abc  \t ", kKindAlpha, 0, "abc", ""},
    {"007", kKindNumber, 7, "007", ""},
    {"=1+2", kKindFormula, 0, "=1+2", ""},  // computed by the next recalculation
    {"=1+", kKindAlpha, 0, "=1+", "PLERREXP 3"},
};

TEST(CellEntryTest, EnteredTextIsClassified) {
  for (const EntryCase& c : kEntryCases) {
    SheetFixture f;
    // A refused number counts as stored, since its text is kept as alpha; a PLERREXP event is what
    // marks the refused outcome here.
    const EntryOutcome expected = std::string_view(c.events).starts_with("PLERREXP")
                                      ? EntryOutcome::kFormulaRefused
                                      : EntryOutcome::kStored;
    ASSERT_EQ(f.engine.enterCellText({2, 3}, c.typed, EntryRecalc::kNone), expected) << c.typed;
    const TCELULA* cell = static_cast<const Sheet&>(f.sheet).cellAt({2, 3});
    ASSERT_NE(cell, nullptr) << c.typed;
    EXPECT_EQ(cell->kind, c.kind) << c.typed;
    EXPECT_EQ(cell->value, c.value) << c.typed;
    EXPECT_EQ(cell->text, c.text) << c.typed;
    EXPECT_EQ(f.events.joined(), c.events) << c.typed;
  }
}

TEST(CellEntryTest, LooksNumeric) {
  EXPECT_TRUE(looksNumeric("-"));
  // An empty text has no character that could fail. storeCellText deletes the cell before it would
  // ask this.
  EXPECT_TRUE(looksNumeric(""));
  EXPECT_TRUE(looksNumeric("1,000.5"));
  EXPECT_FALSE(looksNumeric("+7"));
  EXPECT_FALSE(looksNumeric("1e5"));
  EXPECT_FALSE(looksNumeric(" 1"));
}

TEST(CellEntryTest, EmptyTextDeletesTheCell) {
  SheetFixture f;
  f.enter("A1", "5");
  // The blanks are trimmed away first, and deleting the cell then counts as stored.
  EXPECT_EQ(f.engine.enterCellText({1, 1}, "   ", EntryRecalc::kNone), EntryOutcome::kStored);
  EXPECT_FALSE(f.sheet.cellExists({1, 1}));
  EXPECT_EQ(f.events.joined(), "status PLLIMPA");
}

TEST(CellEntryTest, PastColumnZNothingHappens) {
  SheetFixture f;
  // The column is checked before createCell is reached, so not even its tone is recorded.
  EXPECT_EQ(f.engine.enterCellText({27, 1}, "5", EntryRecalc::kNone), EntryOutcome::kOffSheet);
  EXPECT_EQ(f.sheet.lastUsedRow(), 0);
  EXPECT_TRUE(f.events.lines.empty());
}

TEST(CellEntryTest, ReenteringKeepsTheFormat) {
  SheetFixture f;
  f.enter("A1", "5");
  // A new cell starts with 2 decimals, so a 4 that survives the second entry proves the cell was
  // reused.
  f.sheet.cellAt({1, 1})->decimals = 4;
  f.enter("A1", "6");
  EXPECT_EQ(f.sheet.cellAt({1, 1})->decimals, 4);
  EXPECT_EQ(f.sheet.cellAt({1, 1})->value, 6);
}

TEST(CellEntryTest, FormulaFailingItsCheckStaysAlpha) {
  SheetFixture f;
  // Refused does not mean lost: the text stays in the cell, as the checks below show.
  EXPECT_FALSE(f.enter("A1", "=1+"));
  EXPECT_EQ(f.events.joined(), "PLERREXP 3");
  EXPECT_EQ(f.sheet.cellAt({1, 1})->kind, kKindAlpha);
  EXPECT_EQ(f.sheet.cellAt({1, 1})->text, "=1+");
  EXPECT_TRUE(f.enter("A1", "=1+2"));
  EXPECT_EQ(f.sheet.cellAt({1, 1})->kind, kKindFormula);
}

// The editor reopens on a refused formula without a recalculation in between;
// paste and the formula assistant compute the sheet whatever came of it.
TEST(CellEntryTest, RecalculationFollowsAsAsked) {
  struct Case {
    const char* text;
    EntryRecalc recalc;
    // How many times recalculated() is expected to be called for this one entry.
    int recalculations;
  } const cases[] = {
      {"5", EntryRecalc::kNone, 0},       {"=1+", EntryRecalc::kNone, 0},
      {"5", EntryRecalc::kAlways, 1},     {"=1+", EntryRecalc::kAlways, 1},
      {"5", EntryRecalc::kWhenStored, 1}, {"=1+", EntryRecalc::kWhenStored, 0},
      {"", EntryRecalc::kWhenStored, 1},
  };
  for (const Case& c : cases) {
    SheetFixture f;
    f.engine.enterCellText({1, 1}, c.text, c.recalc);
    EXPECT_EQ(f.events.recalculations, c.recalculations) << c.text;
  }
  SheetFixture f;
  // A1 is entered while B1 is still missing. The entry of 4 into B1 must by itself bring A1 to 4 *
  // 2 = 8.
  f.enter("A1", "=B1*2");
  f.engine.enterCellText({2, 1}, "4", EntryRecalc::kWhenStored);
  EXPECT_EQ(f.shown("A1"), "8");
}

TEST(CellEntryTest, FormulaBecomingANumberIsNoLongerComputed) {
  SheetFixture f;
  f.enter("A1", "=2*3");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "6");
  // The number must replace the computed 6 for good: if A1 were still computed as =2*3, B1 would
  // show 7 instead of 5.
  f.enter("A1", "4");
  f.enter("B1", "=A1+1");
  f.engine.recalcAll();
  EXPECT_EQ(f.sheet.cellAt({1, 1})->kind, kKindNumber);
  EXPECT_EQ(f.shown("B1"), "5");
}

}  // namespace
}  // namespace celunova
