// SPDX-License-Identifier: GPL-3.0-or-later
// Rows saved while the sheet changes, swapped back and forth: the sheet
// returns to each state exactly, and saving an erased or cleared sheet costs
// no cell memory.
#include "sheet/saved_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "sheet/sheet_test_support.h"

namespace celunova {
namespace {

// The tests record rows into a SavedRows between startSaving and stopSaving while cells change,
// then check what was kept and what swapping it back gives. States are compared as whole images
// from sheetImage, so a difference in a cell the change never named also shows. The sheet filled
// here uses rows 1, 2 and 40 and leaves gaps between them, which lets a change hit a full row, a
// row with one cell or an empty one.
void fill(SheetFixture& f) {
  f.enter("A1", "3");
  f.enter("B1", "banana");
  f.enter("A2", "=A1*2");
  f.enter("C40", "12.5");
  f.engine.recalcAll();
}

TEST(SavedRows, SwappingTakesEachChangeBackAndForth) {
  struct Case {
    const char* what;
    std::function<void(Sheet&)> change;
  } const cases[] = {
      {"a cell in a row that had none",
       [](Sheet& s) {
         // Places are {column, row}, so this is D7, in a row that fill leaves without cells.
         s.createCell({4, 7})->text = "x";
       }},
      {"a field changed",
       [](Sheet& s) {
         s.cellAt({1, 1})->format = kFormatMoney;
       }},
      {"a cell replaced",
       [](Sheet& s) {
         // B1 holds "banana"; createCell puts a default cell in its place.
         s.createCell({2, 1});
       }},
      {"the only cell of a row deleted",
       [](Sheet& s) {
         // C40 is alone in row 40, so deleting it frees the whole row and the swap has to bring
         // the row back.
         s.deleteCell({3, 40});
       }},
      {"a cell moved to another row",
       [](Sheet& s) {
         // Copied by value, because the pointer is no longer valid once deleteCell gives the
         // record back.
         TCELULA moved = *s.cellAt({1, 2});
         s.deleteCell({1, 2});
         *s.createCell({1, 9}) = moved;
       }},
      {"the sheet cleared and filled again",
       [](Sheet& s) {
         s.clearAllCells();
         s.createCell({1, 40})->text = "novo";
       }},
  };
  for (const Case& c : cases) {
    SheetFixture f;
    fill(f);
    const std::string before = sheetImage(f.sheet);
    SavedRows saved(f.sheet);
    f.sheet.startSaving(saved);
    c.change(f.sheet);
    f.sheet.stopSaving();
    const std::string after = sheetImage(f.sheet);
    // If the change left the image as it was, both swaps below would pass without proving
    // anything.
    ASSERT_NE(before, after) << c.what;
    // The first swap undoes and leaves the changed rows in `saved`, so the second one redoes from
    // the same object.
    f.sheet.swapRows(saved);
    EXPECT_EQ(sheetImage(f.sheet), before) << c.what;
    f.sheet.swapRows(saved);
    EXPECT_EQ(sheetImage(f.sheet), after) << c.what;
  }
}

TEST(SavedRows, RowsHandedOutButNotChangedAreDropped) {
  SheetFixture f;
  fill(f);
  // Set before saving starts, so the NaN is part of the state that is saved.
  f.sheet.cellAt({1, 1})->value = std::nan("");
  SavedRows saved(f.sheet);
  f.sheet.startSaving(saved);
  // The non-const cellAt notes the row even though the returned pointer is not used.
  f.sheet.cellAt({1, 1});
  f.sheet.cellAt({3, 40});
  f.sheet.cellAt({2, 1})->text = "caju";
  f.sheet.stopSaving();
  saved.dropRowsLike(f.sheet);
  // Row 1 changed (B1), row 40 was only read.
  f.sheet.swapRows(saved);
  EXPECT_EQ(f.shown("B1"), "banana");
  EXPECT_EQ(f.shown("C40"), "12.5");
  SavedRows unchanged(f.sheet);
  f.sheet.startSaving(unchanged);
  f.sheet.cellAt({1, 1});  // its value is not a number, and still equals itself
  f.sheet.stopSaving();
  unchanged.dropRowsLike(f.sheet);
  EXPECT_TRUE(unchanged.empty());
  EXPECT_EQ(unchanged.bytes(), 0u);
}

TEST(SavedRows, ErasingOrClearingAFullBlockCostsNoCellMemory) {
  constexpr int kRows = 2000;
  const auto fillRows = [](Sheet& sheet) {
    for (int row = 1; row <= kRows; ++row) {
      for (int col = 1; col <= kSheetColumns; ++col)
        sheet.createCell({col, row})->text = "texto bem mais longo que quinze";
    }
  };
  RecordedEvents events;
  Sheet sheet(events);
  fillRows(sheet);
  // 2000 rows of 26 cells are 52000 cells; the checks below allow one more row of records, 26, and
  // not a second copy of the block.
  const size_t records = sheet.cellRecords();
  const std::string full = sheetImage(sheet);

  // Cell by cell, as erasing a block does: each row's copy takes the records
  // the row before gave back.
  SavedRows erased(sheet);
  sheet.startSaving(erased);
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kSheetColumns; ++col)
      sheet.deleteCell({col, row});
  }
  sheet.stopSaving();
  EXPECT_LE(sheet.cellRecords(), records + kSheetColumns);
  sheet.swapRows(erased);
  EXPECT_EQ(sheetImage(sheet), full);
  EXPECT_LE(sheet.cellRecords(), records + kSheetColumns);

  // Cleared whole, the rows move into the saving.
  SavedRows cleared(sheet);
  sheet.startSaving(cleared);
  sheet.clearAllCells();
  sheet.stopSaving();
  EXPECT_EQ(sheet.lastUsedRow(), 0);
  sheet.swapRows(cleared);
  EXPECT_EQ(sheetImage(sheet), full);
  EXPECT_EQ(sheet.lastUsedRow(), kRows);
  EXPECT_LE(sheet.cellRecords(), records + kSheetColumns);
}

TEST(SavedRows, SavingPastTheLimitKeepsNothingAndTheChangeStands) {
  SheetFixture f;
  fill(f);
  SavedRows saved(f.sheet);
  saved.setLimit(500);
  f.sheet.startSaving(saved);
  for (int row = 1; row <= 20; ++row)
    f.sheet.createCell({5, row})->text = "x";
  f.sheet.stopSaving();
  EXPECT_TRUE(saved.overflowed());
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(saved.bytes(), 0u);
  // Overflowing drops only the saved rows: the new cells stay in the sheet.
  EXPECT_EQ(f.shown("E20"), "x");
  EXPECT_EQ(f.shown("A1"), "3");
}

}  // namespace
}  // namespace celunova
