// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history over a real sheet: steps per key and per command, their
// labels, what undoing takes back, and the bounds on levels and memory.
#include "app/undo_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/sheet_view.h"
#include "sheet/sheet_test_support.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Drives the history as the main loop would: key() wraps a change in beginKey(), command() and
// endKey(), and entry() puts the cursor on the cell before typing, so that the label names it. The
// tests then compare labels, cell contents and whole-sheet images after undoing and redoing. The
// members' order matters: the history is destroyed first, and its destructor still uses the sheet.
class UndoHistoryTest : public ::testing::Test {
 protected:
  // One key that runs one command.
  void key(UndoKind kind, const std::function<void()>& change) {
    history.beginKey();
    history.command(kind);
    change();
    history.endKey();
  }
  void entry(std::string_view name, std::string_view text) {
    view.cursor = place(name);
    key(UndoKind::kEntry, [&] { f.enter(name, text); });
  }
  std::string image() const { return sheetImage(f.sheet); }

  SheetFixture f;
  SheetView view;
  UndoHistory history{f.sheet, view};
};

TEST_F(UndoHistoryTest, HundredsOfStepsUndoneAndRedoneInOrder) {
  constexpr int kSteps = 150;
  for (int i = 1; i <= kSteps; ++i)
    entry("A" + std::to_string(i), std::to_string(i));
  const std::string full = image();
  // Steps come back newest first, each label naming the cell of its own entry: A150, then A149,
  // down to A1.
  for (int i = kSteps; i >= 1; --i) {
    const UndoResult result = history.undo();
    ASSERT_EQ(result.outcome, UndoOutcome::kApplied) << i;
    EXPECT_EQ(result.label, "entrada em A" + std::to_string(i));
    EXPECT_EQ(view.cursor, place("A" + std::to_string(i)));
  }
  // All entries are gone, so one more undo has no step left, and nothing was lost to size.
  EXPECT_EQ(f.sheet.lastUsedRow(), 0);
  EXPECT_EQ(history.undo().outcome, UndoOutcome::kNothing);
  for (int i = 1; i <= kSteps; ++i)
    ASSERT_EQ(history.redo().outcome, UndoOutcome::kApplied) << i;
  EXPECT_EQ(history.redo().outcome, UndoOutcome::kNothing);
  // Comparing whole images shows that redoing restores the complete sheet, not just the cells a
  // test might look at.
  EXPECT_EQ(image(), full);
}

TEST_F(UndoHistoryTest, KeysThatChangeNothingLeaveNoStep) {
  entry("A1", "3");
  // No command() call here: the key's own kChange step is the one that must vanish, although the
  // cursor and the block have moved.
  history.beginKey();
  f.sheet.cellAt(place("A1"));  // handed out for change, not changed
  view.cursor = place("C9");
  view.block = {place("A1"), place("B2")};
  history.endKey();
  key(UndoKind::kEntry, [] {});  // an entry given up
  // Writing the same width back must not count, since settings are compared by value.
  key(UndoKind::kWidth, [&] { f.sheet.colWidth[3] = f.sheet.colWidth[3]; });
  // The one step is the entry in A1 at the start.
  EXPECT_EQ(history.stepsToUndo(), 1u);
}

TEST_F(UndoHistoryTest, EachCommandOfAKeyIsAStepOfItsOwn) {
  view.cursor = place("B5");
  history.beginKey();
  history.command(UndoKind::kEntry);
  f.enter("B5", "7");
  // This second command closes the entry's step and opens another, so one key yields two steps.
  history.command(UndoKind::kRowInsert);
  f.enter("B6", "7");
  f.sheet.deleteCell(place("B5"));
  history.endKey();
  // The expected text is in cp1252, where \xE7 is ç and \xE3 is ã.
  EXPECT_EQ(history.undo().label, "inser\xE7\xE3o da linha 5");
  // Undoing the insertion alone brings back the 7 the entry had put in B5; the next undo removes
  // it.
  EXPECT_EQ(f.shown("B5"), "7");
  EXPECT_EQ(history.undo().label, "entrada em B5");
  EXPECT_EQ(f.shown("B5"), "(none)");
}

TEST_F(UndoHistoryTest, ANewChangeDropsWhatCouldBeRedone) {
  entry("A1", "1");
  entry("A2", "2");
  history.undo();
  // With A2 undone, this entry clears the redo list. A2 is then in neither list, so the two undos
  // below go from A3 straight to A1.
  entry("A3", "3");
  EXPECT_EQ(history.redo().outcome, UndoOutcome::kNothing);
  EXPECT_EQ(history.undo().label, "entrada em A3");
  EXPECT_EQ(history.undo().label, "entrada em A1");
}

TEST_F(UndoHistoryTest, UndoTakesBackSettingsAndPositionsAndTheFileOfARead) {
  view.fileName = "antes.PLA";
  view.cursor = place("C3");
  view.block = {place("A1"), place("B2")};
  key(UndoKind::kWidth, [&] { f.sheet.colWidth[3] = 40; });
  key(UndoKind::kLoad, [&] {
    f.sheet.clearAllCells();
    f.sheet.sheetName = "lida";
    // The folder is there to show that the label keeps just "lida.PLA".
    view.fileName = "/pasta/lida.PLA";
    view.cursor = place("Z50000");
    view.block = {};
  });
  // Saving under another name is no change of the sheet.
  key(UndoKind::kChange, [&] { view.fileName = "outra.PLA"; });
  // The undo goes straight to the read, which shows that the change of name above left no step.
  EXPECT_EQ(history.undo().label, "leitura de lida.PLA");
  EXPECT_EQ(view.fileName, "antes.PLA");
  EXPECT_EQ(f.sheet.sheetName, "");
  // The cursor returns to where the read began, not to Z50000, where it ended.
  EXPECT_EQ(view.cursor, place("C3"));
  EXPECT_EQ(view.block.last, place("B2"));
  EXPECT_EQ(history.undo().label, "largura da coluna C");
  EXPECT_EQ(f.sheet.colWidth[3], kDefaultColumnWidth);
  history.redo();
  history.redo();
  EXPECT_EQ(f.sheet.colWidth[3], 40);
  // Undoing the read swapped names, so the step kept "outra.PLA", the name in force at that
  // moment, and redoing gives that back rather than "lida.PLA".
  EXPECT_EQ(view.fileName, "outra.PLA");
  EXPECT_EQ(f.sheet.sheetName, "lida");
}

// Rows 1..`rows` full of long texts, written past any history.
void fillRows(Sheet& sheet, int rows) {
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= kSheetColumns; ++col)
      sheet.createCell({col, row})->text = std::string(40, 'x');
  }
}

TEST_F(UndoHistoryTest, OldestStepsGiveWayToTheMemoryBound) {
  constexpr size_t kBound = 40000;
  constexpr int kRows = 60;
  // 60 rows of 26 cells with 40 characters each hold 62,400 characters of text, more than kBound,
  // so the steps that erase them cannot all be kept.
  fillRows(f.sheet, kRows);
  // The fixture's own history opens no step in this test, so the sheet saves rows for this one
  // alone.
  UndoHistory small{f.sheet, view, kBound};
  for (int row = 1; row <= kRows; ++row) {
    small.beginKey();
    for (int col = 1; col <= kSheetColumns; ++col)
      f.sheet.deleteCell({col, row});
    small.endKey();
    // Checked after each key, because the bound must hold all along and not just at the end.
    EXPECT_LE(small.bytes(), kBound);
  }
  EXPECT_LT(small.stepsToUndo(), static_cast<size_t>(kRows));
  EXPECT_GT(small.stepsToUndo(), 0u);
  // The newest step must be among those kept: undoing it brings back row 60, the last one erased.
  EXPECT_EQ(small.undo().outcome, UndoOutcome::kApplied);
  EXPECT_TRUE(f.sheet.rowExists(kRows));
}

TEST_F(UndoHistoryTest, AChangeLargerThanTheBoundCannotBeUndone) {
  fillRows(f.sheet, 30);
  UndoHistory small{f.sheet, view, 20000};
  small.beginKey();
  f.enter("A1", "1");
  small.endKey();
  small.beginKey();
  // Each entry touches another full row, so the key has to save 30 rows of 1,040 characters,
  // 31,200 in all, against a bound of 20,000.
  for (int row = 1; row <= 30; ++row)
    f.enter("B" + std::to_string(row), "2");
  small.endKey();
  // The earlier entry in A1 is lost as well, since the history was emptied; both values stay on
  // the sheet.
  EXPECT_EQ(small.undo().outcome, UndoOutcome::kTooLarge);
  EXPECT_EQ(f.shown("B30"), "2");
  EXPECT_EQ(f.shown("A1"), "1");
  small.beginKey();
  f.enter("C1", "3");
  small.endKey();
  // A step that fits clears the memory of the lost one, so the undo after it answers kNothing
  // instead of kTooLarge.
  EXPECT_EQ(small.undo().outcome, UndoOutcome::kApplied);
  EXPECT_EQ(small.undo().outcome, UndoOutcome::kNothing);
}

TEST(UndoLabel, SaysTheCommandAndItsPlace) {
  // One place serves all cases: each label picks the cursor, the block or the file name from it
  // and ignores the rest.
  const UndoPlace at{place("B5"), {place("A1"), place("A30")}, "/home/ana/vendas.PLA"};
  struct Case {
    UndoKind kind;
    const char* label;  // UTF-8
  } const cases[] = {
      {UndoKind::kEntry, "entrada em B5"},
      {UndoKind::kBlockSort, "ordenação de A1 a A30"},
      {UndoKind::kCellCopy, "cópia de B5 para A1 a A30"},
      {UndoKind::kBlockMove, "movimento de A1 a A30 para B5"},
      {UndoKind::kRowRemove, "remoção da linha 5"},
      {UndoKind::kColumnInsert, "inserção da coluna B"},
      {UndoKind::kLoad, "leitura de vendas.PLA"},
      {UndoKind::kImport, "importação"},
      {UndoKind::kNewSheet, "planilha nova"},
      {UndoKind::kChange, "alteração"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(undoLabel(c.kind, at), utf8ToCp1252(c.label)) << c.label;
  // With no file name the label is the bare word, without a dangling " de ".
  EXPECT_EQ(undoLabel(UndoKind::kLoad, {place("A1"), {}, ""}), utf8ToCp1252("leitura"));
}

}  // namespace
}  // namespace celunova
