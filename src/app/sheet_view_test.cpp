// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_view.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

// Checks the two view operations that have rules of their own: putting a block in order, with its
// refusals at the sheet's edges, and resetting the view, which spares what was copied or
// collected.
TEST(SheetViewTest, BlockIsNormalisedInPlace) {
  SheetView view;
  view.block = {{3, 7}, {1, 2}};  // marked from C7 to A2
  ASSERT_TRUE(view.normaliseBlock());
  EXPECT_EQ(view.block, (CellArea{{1, 2}, {3, 7}}));
  // Column 0 is how an unmarked corner looks, so it must be refused like a place off the sheet.
  view.block = {{0, 1}, {0, 1}};
  EXPECT_FALSE(view.normaliseBlock());
  // Column 27 lies past the right edge; row 0, below, lies above the top.
  view.block = {{1, 1}, {27, 1}};
  EXPECT_FALSE(view.normaliseBlock());
  view.block = {{1, 0}, {2, 2}};
  EXPECT_FALSE(view.normaliseBlock());
}

TEST(SheetViewTest, ResetLeavesTheCopySourceAndTheCollectedNames) {
  SheetView view;
  view.cursor = {4, 900};
  view.leftCol = 3;
  view.topRow = 881;
  view.block = {{1, 1}, {2, 2}};
  view.copySource = {2, 2};
  view.pendingEntry = "A1 ";
  view.redrawNeeded = false;
  view.fileName = "x.PLA";
  view.reset();
  EXPECT_EQ(view.cursor, (CellPlace{1, 1}));
  EXPECT_EQ(view.leftCol, 1);
  EXPECT_EQ(view.topRow, 1);
  EXPECT_EQ(view.block, CellArea{});
  EXPECT_TRUE(view.redrawNeeded);
  EXPECT_TRUE(view.fileName.empty());
  EXPECT_EQ(view.copySource, (CellPlace{2, 2}));
  EXPECT_EQ(view.pendingEntry, "A1 ");
}

}  // namespace
}  // namespace celunova
