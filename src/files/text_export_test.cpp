// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/text_export.h"

#include <gtest/gtest.h>

#include "files/files_test_support.h"

namespace celunova {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::TestSheet;

// Checks the fixed-column export: where columns start, what an empty sheet gives and which file a
// typed name leads to. The brackets added round the stored text show that the lines come from the
// display callback and not from the cell, and make a cut visible.
std::string shownText(const Sheet& sheet, CellPlace place) {
  return "<" + sheet.cellAt(place)->text + ">";
}

TEST(TextExport, PlacesColumnsAndCutsWhereTheNextOneStarts) {
  TestSheet t;
  Sheet& s = t.sheet;
  // Columns 1, 2 and 3 start at offsets 0, 5 and 8. Row 2 has no cells but is still padded to
  // offset 8, where the last used column starts.
  s.colWidth[1] = 5;
  s.colWidth[2] = 3;
  s.createCell({1, 1})->text = "abcdefgh";
  s.createCell({3, 1})->text = "long text in the last column";
  s.createCell({2, 3})->text = "b";
  const CellDisplayText shown = [&](CellPlace p) { return shownText(s, p); };
  EXPECT_EQ(txtText(s, shown),
            "<abcd   <long text in the last column>\r\n"
            "        \r\n"
            "     <b>\r\n");
}

TEST(TextExport, AnEmptySheetGivesOneEmptyLine) {
  TestSheet t;
  const CellDisplayText shown = [&](CellPlace p) { return shownText(t.sheet, p); };
  EXPECT_EQ(txtText(t.sheet, shown), "\r\n");
}

TEST(TextExport, CompletesTheTypedName) {
  TempFolder folder;
  TestSheet t;
  t.sheet.createCell({1, 1})->text = "x";
  const CellDisplayText shown = [&](CellPlace p) { return shownText(t.sheet, p); };
  PosixFileSystem fs;
  EXPECT_EQ(exportTxt(t.sheet, "", shown, fs).status, ExportStatus::kNoFileName);
  // F3 is the cp1252 byte of the accented letter; the file must turn up under the UTF-8 spelling,
  // with the extension added.
  ASSERT_EQ(exportTxt(t.sheet, folder.file("relat\xF3rio"), shown, fs).status, ExportStatus::kOk);
  EXPECT_EQ(readBytes(folder.file("relatório.txt")), "<x>\r\n");
  ASSERT_EQ(exportTxt(t.sheet, folder.file("relatorio.lst"), shown, fs).status, ExportStatus::kOk);
  // One file for each successful export, and nothing left over from the replacement.
  EXPECT_EQ(folder.entries().size(), 2u);
}

}  // namespace
}  // namespace celunova
