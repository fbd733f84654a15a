// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_export.h"

#include <gtest/gtest.h>

#include "files/files_test_support.h"

namespace celunova {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::TestSheet;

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
  EXPECT_EQ(csvText(t.sheet), "\r\nx\r\n");
}

TEST(CsvExport, WritesTheFileOrSaysWhyNot) {
  TempFolder folder;
  TestSheet t;
  PosixFileSystem fs;
  const std::string name = folder.file(
      "sa\xED"
      "da.CSV");
  EXPECT_EQ(exportCsv(t.sheet, name, fs).status, ExportStatus::kEmptySheet);
  EXPECT_TRUE(folder.entries().empty());
  t.sheet.createCell({2, 1})->text = "b";
  EXPECT_EQ(exportCsv(t.sheet, "", fs).status, ExportStatus::kNoFileName);
  ASSERT_EQ(exportCsv(t.sheet, name, fs).status, ExportStatus::kOk);
  EXPECT_EQ(readBytes(folder.file("saída.CSV")), ";b\r\n");
}

}  // namespace
}  // namespace celunova
