// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_export.h"

#include <gtest/gtest.h>

#include "files/csv_import.h"
#include "files/files_test_support.h"

namespace celunova {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::TestSheet;

// Compares the exported text byte for byte, reads it back through the import, and finally writes a
// real file in a temporary folder. Texts are set directly on the cells, so no engine classifies
// them before the export.
TEST(CsvExport, WritesKMinusOneSemicolonsOnEveryLine) {
  TestSheet t;
  t.sheet.createCell({1, 1})->text = "a";
  t.sheet.createCell({3, 3})->text = "=A1+1";
  t.sheet.cellAt({3, 3})->value = 99;
  EXPECT_EQ(csvText(t.sheet), "a;;\r\n;;\r\n;;=A1+1\r\n");
}

TEST(CsvExport, OneColumnHasNoSemicolons) {
  TestSheet t;
  t.sheet.createCell({1, 2})->text = "x";
  t.sheet.createCell({1, 1});  // a cell without content writes nothing
  // Row 1 still writes its line end; without it "x" would come back in row 1 instead of row 2.
  EXPECT_EQ(csvText(t.sheet), "\r\nx\r\n");
}

TEST(CsvExport, QuotesTextsThatWouldSplitAndReadsThemBackWhole) {
  const struct {
    std::vector<const char*> columnA;
    const char* file;
  } kCases[] = {
      {{"a;b", "x"}, "\"a;b\"\r\nx\r\n"},
      {{"diz \"oi\"", "\"q"}, "\"diz \"\"oi\"\"\"\r\n\"\"\"q\"\r\n"},
      {{"12,5", "3,25"}, "12,5\r\n3,25\r\n"},
      // One column whose texts would read as comma-separated: commas are quoted too.
      {{"Silva, Ana", "Souza, Rui"}, "\"Silva, Ana\"\r\n\"Souza, Rui\"\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    TestSheet t;
    for (size_t i = 0; i < c.columnA.size(); ++i)
      t.sheet.createCell({1, static_cast<int>(i) + 1})->text = c.columnA[i];
    const std::string file = csvText(t.sheet);
    EXPECT_EQ(file, c.file);
    TestSheet back;
    // Quoted commas are not counted as separators, so the names read back as one column. "12,5"
    // and "3,25" need no quotes: each comma stands between two digits and passes for a decimal
    // one.
    EXPECT_FALSE(importCsvText(back.sheet, back.engine, file).commaSeparated);
    for (size_t i = 0; i < c.columnA.size(); ++i)
      EXPECT_EQ(back.sheet.cellAt({1, static_cast<int>(i) + 1})->text, c.columnA[i]);
  }
}

TEST(CsvExport, WritesTheFileOrSaysWhyNot) {
  TempFolder folder;
  TestSheet t;
  PosixFileSystem fs;
  // The literal is split because "d" and "a" are hex digits and would otherwise be read as part of
  // the \xED escape.
  const std::string name = folder.file(
      "sa\xED"
      "da.CSV");
  // The empty sheet is noticed before anything is written, so the folder stays empty.
  EXPECT_EQ(exportCsv(t.sheet, name, fs).status, ExportStatus::kEmptySheet);
  EXPECT_TRUE(folder.entries().empty());
  t.sheet.createCell({2, 1})->text = "b";
  EXPECT_EQ(exportCsv(t.sheet, "", fs).status, ExportStatus::kNoFileName);
  ASSERT_EQ(exportCsv(t.sheet, name, fs).status, ExportStatus::kOk);
  // The name was given in cp1252 and is found on disk in UTF-8, its extension unchanged.
  EXPECT_EQ(readBytes(folder.file("saída.CSV")), ";b\r\n");
}

}  // namespace
}  // namespace celunova
