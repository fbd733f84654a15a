// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_exchange.h"

#include <gtest/gtest.h>

#include "files/files_test_support.h"
#include "files/office_test_support.h"

namespace celunova {
namespace {

using testing::FailingFileSystem;
using testing::numberCell;
using testing::readBytes;
using testing::TempFolder;
using testing::TestSheet;
using testing::textCell;
using testing::writeBytes;

// Checks the exchange in both directions and then over real files. fillSheet takes a hand-made
// OfficeSheet into a live sheet, officeValuesOf turns entered cells back into office values, and
// exportOffice with readOfficeFile goes through a temporary folder. The first two tests enter
// cells without recalculating, so they call recalcAll before they compare results. The last one
// also checks that a failed export leaves the old file alone.
TEST(OfficeExchange, FillsTheSheetAsTheFileSays) {
  OfficeSheet values;
  values.widths[2] = 30;
  OfficeCell boolean = numberCell(3, 1, 1);
  boolean.kind = OfficeValueKind::kBoolean;
  OfficeCell error = textCell(4, 1, "#DIV/0!");
  error.kind = OfficeValueKind::kError;
  OfficeCell unreadable = numberCell(5, 1, 9);
  // Marked as a formula that could not be read, so the cell must keep its last result, 9.
  unreadable.unreadableFormula = true;
  values.cells = {
      textCell(1, 1, "00123"),
      numberCell(2, 1, -0.1),
      boolean,
      error,
      unreadable,
      numberCell(1, 2, 4, "SUM(B1:C1)*2"),
      numberCell(2, 2, 7, "VLOOKUP(A1,A1:B2,2)"),
      textCell(3, 2, "a b", "\"a\nb\""),
      textCell(4, 2, "=n\xE3o f\xF3rmula"),
      textCell(5, 2, "linha\r\nnova"),
  };
  TestSheet t;
  const OfficeFill fill = fillSheet(t.sheet, t.engine, values);
  // A2 must show this sheet's own result and not the 4 from the file: B1 is -0.1 and C1 is the
  // boolean stored as 1, so (-0.1 + 1) * 2 = 1.8.
  t.engine.recalcAll();
  EXPECT_EQ(fill.cells, 10);
  // The unreadable formula in E1 and the VLOOKUP in B2; both are still among the ten cells
  // counted.
  EXPECT_EQ(fill.formulasAsValues, 2);
  EXPECT_EQ(t.sheet.colWidth[2], 30);
  EXPECT_EQ(t.sheet.colWidth[1], kDefaultColumnWidth);
  const struct {
    CellPlace place;
    uint8_t kind;
    const char* text;
    double value;
  } kCells[] = {
      {{1, 1}, kKindAlpha, "00123", 0},
      {{2, 1}, kKindNumber, "-0.1", -0.1},
      {{3, 1}, kKindNumber, "1", 1},
      {{4, 1}, kKindAlpha, "#DIV/0!", 0},
      {{5, 1}, kKindNumber, "9", 9},
      {{1, 2}, kKindFormula, "=@SOMA(B1..C1)*2", 1.8},
      {{2, 2}, kKindNumber, "7", 7},
      {{3, 2}, kKindFormula, "=\"a b\"", 0},
      {{4, 2}, kKindAlpha, "=n\xE3o f\xF3rmula", 0},
      {{5, 2}, kKindAlpha, "linha  nova", 0},
  };
  for (const auto& c : kCells) {
    SCOPED_TRACE(Sheet::cellName(c.place));
    const TCELULA* cell = t.sheet.cellAt(c.place);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->kind, c.kind);
    EXPECT_EQ(cell->text, c.text);
    // Compared with a small tolerance because 1.8 is computed and may differ in its last bits.
    EXPECT_DOUBLE_EQ(cell->value, c.value);
  }
}

TEST(OfficeExchange, GivesOurCellsWithTheirResults) {
  TestSheet t;
  t.engine.enterCellText({1, 1}, "Pre\xE7o", EntryRecalc::kNone);
  // Typed with a decimal comma, and expected as 12.5.
  t.engine.enterCellText({2, 1}, "12,5", EntryRecalc::kNone);
  t.engine.enterCellText({3, 1}, "=B1*2", EntryRecalc::kNone);
  t.engine.enterCellText({4, 1}, "=A1", EntryRecalc::kNone);
  t.engine.enterCellText({5, 1}, "=1/0", EntryRecalc::kNone);
  // An unfinished formula is kept as a text, so it must go out as text with no formula.
  t.engine.enterCellText({1, 3}, "=1+", EntryRecalc::kNone);
  t.engine.recalcAll();
  t.sheet.sheetName = "/home/ana/dados.csv";
  const OfficeSheet values = officeValuesOf(t.sheet, FormulaDialect::kOdf);
  EXPECT_EQ(values.sheetNames, (std::vector<std::string>{"dados.csv"}));
  EXPECT_EQ(values.widths[1], kDefaultColumnWidth);
  // Row 2 is empty and adds nothing, so A3 comes sixth, right after the five cells of row 1.
  ASSERT_EQ(values.cells.size(), 6u);
  const struct {
    OfficeValueKind kind;
    const char* text;
    double number;
    const char* formula;
  } kCells[] = {
      {OfficeValueKind::kText, "Pre\xE7o", 0, ""},
      {OfficeValueKind::kNumber, "", 12.5, ""},
      {OfficeValueKind::kNumber, "", 25, "of:=[.B1]*2"},
      {OfficeValueKind::kText, "Pre\xE7o", 0, "of:=[.A1]"},
      {OfficeValueKind::kError, "#VALUE!", 0, "of:=1/0"},
      {OfficeValueKind::kText, "=1+", 0, ""},
  };
  for (size_t i = 0; i < std::size(kCells); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(values.cells[i].kind, kCells[i].kind);
    EXPECT_EQ(values.cells[i].text, kCells[i].text);
    EXPECT_EQ(values.cells[i].number, kCells[i].number);
    EXPECT_EQ(values.cells[i].formula, kCells[i].formula);
  }
}

TEST(OfficeExchange, WritesAndReadsFilesOrSaysWhyNot) {
  TempFolder folder;
  PosixFileSystem fs;
  TestSheet t;
  // Split after the escape because "da" are hex digits and would be taken into it.
  const std::string name = folder.file(
      "sa\xED"
      "da.xlsx");
  EXPECT_EQ(exportOffice(t.sheet, name, OfficeFormat::kXlsx, fs).status, ExportStatus::kEmptySheet);
  EXPECT_TRUE(folder.entries().empty());
  t.engine.enterCellText({1, 1}, "1", EntryRecalc::kNone);
  // The sheet now has a cell, so the missing name is the only thing left to report.
  EXPECT_EQ(exportOffice(t.sheet, "", OfficeFormat::kXlsx, fs).status, ExportStatus::kNoFileName);
  // Both formats use the same .xlsx name: the format argument decides and not the extension, and
  // the second pass replaces the first file.
  for (OfficeFormat format : {OfficeFormat::kXlsx, OfficeFormat::kOds}) {
    SCOPED_TRACE(officeExtension(format));
    ASSERT_EQ(exportOffice(t.sheet, name, format, fs).status, ExportStatus::kOk);
    const OfficeImport read = readOfficeFile(name, format, fs);
    ASSERT_EQ(read.status, OfficeImportStatus::kOk) << read.detail;
    ASSERT_EQ(read.values.cells.size(), 1u);
    EXPECT_EQ(read.values.cells[0].number, 1);
  }
  writeBytes(folder.file("velho.ods"), "anterior");
  // The disk fails while the new content is being written, and the old bytes must still be there
  // afterwards.
  FailingFileSystem full(FailingFileSystem::Step::kAppend, 10);
  EXPECT_EQ(exportOffice(t.sheet, folder.file("velho.ods"), OfficeFormat::kOds, full).status,
            ExportStatus::kWriteError);
  EXPECT_EQ(readBytes(folder.file("velho.ods")), "anterior");
  EXPECT_EQ(readOfficeFile(folder.file("nada.xlsx"), OfficeFormat::kXlsx, fs).status,
            OfficeImportStatus::kCannotOpen);
  // The file still holds the word "anterior", which is no zip container.
  EXPECT_EQ(readOfficeFile(folder.file("velho.ods"), OfficeFormat::kOds, fs).status,
            OfficeImportStatus::kNotOffice);
}

}  // namespace
}  // namespace celunova
