// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet.h"

#include <gtest/gtest.h>

#include "sheet/sheet_test_support.h"

namespace celunova {
namespace {

// Checks how a Sheet creates, finds, deletes and names cells, and which rows it reports as
// changed. The tests use a bare Sheet with recorded events and no engine, so no formula is
// computed. Columns and rows count from 1.
TEST(SheetTest, NewSheetHasDefaultsAndNoCells) {
  RecordedEvents events;
  Sheet sheet(events);
  for (int col = 1; col <= kSheetColumns; ++col)
    EXPECT_EQ(sheet.colWidth[col], 15);
  EXPECT_EQ(sheet.lastUsedRow(), 0);
  EXPECT_EQ(sheet.recalcMode, 1);
  EXPECT_FALSE(sheet.cellExists({1, 1}));
}

TEST(SheetTest, CreatedCellHasDefaultsAndReplacesTheOldOne) {
  RecordedEvents events;
  Sheet sheet(events);
  TCELULA* cell = sheet.createCell({3, 7});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->decimals, 2);
  EXPECT_EQ(cell->kind, kKindEmpty);
  cell->decimals = 4;
  cell->format = kFormatMoney;
  cell->text = "x";
  // Creating over an existing cell resets it to the defaults. Code that wants to keep the format
  // has to call cellAt first.
  TCELULA* again = sheet.createCell({3, 7});
  EXPECT_EQ(again->decimals, 2);
  EXPECT_EQ(again->format, kFormatGeneral);
  EXPECT_EQ(again->text, "");
  EXPECT_EQ(sheet.lastUsedRow(), 7);
}

TEST(SheetTest, DeletingTheLastCellOfARowReleasesTheRow) {
  RecordedEvents events;
  Sheet sheet(events);
  sheet.createCell({1, 10});
  sheet.createCell({2, 10});
  sheet.createCell({1, 3});
  sheet.deleteCell({1, 10});
  // B10 still holds the row.
  EXPECT_EQ(sheet.lastUsedRow(), 10);
  sheet.deleteCell({2, 10});
  EXPECT_FALSE(sheet.rowExists(10));
  // The last used row falls back to the next row that has a cell, 3, and not simply to 9.
  EXPECT_EQ(sheet.lastUsedRow(), 3);
  sheet.deleteCell({2, 10});  // nothing there: no effect
  EXPECT_EQ(sheet.lastUsedRow(), 3);
}

TEST(SheetTest, CreatingPastColumnZToneUnlessKeyWaiting) {
  RecordedEvents events;
  Sheet sheet(events);
  EXPECT_EQ(sheet.createCell({27, 1}), nullptr);
  EXPECT_EQ(events.joined(), "tone");
  // With a key waiting the creation still fails, but no second tone joins the recorded one.
  events.keyIsWaiting = true;
  EXPECT_EQ(sheet.createCell({27, 1}), nullptr);
  EXPECT_EQ(events.joined(), "tone");
  EXPECT_EQ(sheet.lastUsedRow(), 0);
}

TEST(SheetTest, ClearAllCellsEmptiesTheSheetAndCellsCanBeCreatedAgain) {
  RecordedEvents events;
  Sheet sheet(events);
  // The column cycles through the whole width: row 25 lands in column 26 and row 26 in column 1.
  for (int row = 1; row <= 5000; ++row)
    sheet.createCell({row % 26 + 1, row})->text = "abc";
  sheet.clearAllCells();
  EXPECT_EQ(sheet.lastUsedRow(), 0);
  sheet.createCell({26, kSheetRows})->text = "z";
  EXPECT_EQ(sheet.lastUsedRow(), kSheetRows);
  EXPECT_EQ(static_cast<const Sheet&>(sheet).cellAt({26, kSheetRows})->text, "z");
}

TEST(SheetTest, CellNames) {
  EXPECT_EQ(Sheet::cellName({1, 1}), "A1");
  EXPECT_EQ(Sheet::cellName({26, 50000}), "Z50000");
  EXPECT_EQ(Sheet::cellName({2, 12}), "B12");
}

TEST(SheetTest, RowsHandedOutForChangeAreNoted) {
  RecordedEvents events;
  Sheet sheet(events);
  sheet.createCell({1, 4});
  sheet.createCell({2, 4});
  // Going through a const reference selects the cellAt overload that notes no change.
  const Sheet& view = sheet;
  view.cellAt({1, 9});
  sheet.createCell({1, 9});
  ChangedRows changed = sheet.takeChangedRows();
  EXPECT_FALSE(changed.all);
  // Row 4 received two cells but is listed once.
  EXPECT_EQ(changed.rows, (std::vector<int32_t>{4, 9}));
  view.cellAt({1, 4});  // reading notes nothing
  // Taking the changed rows also empties the list, so the previous call left nothing behind.
  EXPECT_TRUE(sheet.takeChangedRows().rows.empty());
  // The non-const cellAt notes the row even though nothing is written, since the caller could
  // write through the pointer.
  sheet.cellAt({1, 4});
  EXPECT_EQ(sheet.takeChangedRows().rows, (std::vector<int32_t>{4}));
  sheet.clearAllCells();
  EXPECT_TRUE(sheet.takeChangedRows().all);
}

}  // namespace
}  // namespace celunova
