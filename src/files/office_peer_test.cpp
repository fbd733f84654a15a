// SPDX-License-Identifier: GPL-3.0-or-later
// LibreOffice as the other side: it opens the XLSX and ODS files we write,
// computes their formulas itself and saves them in both formats, and we read
// what it wrote; the same for CSV files. Values, accented texts, formulas and widths must come back
// as they left. LibreOffice runs headless with a profile of its own in a
// scratch folder, set to compute every formula on loading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "disk/posix_file_system.h"
#include "files/csv_export.h"
#include "files/csv_import.h"
#include "files/files_test_support.h"
#include "files/ods_reader.h"
#include "files/ods_writer.h"
#include "files/office_exchange.h"
#include "files/office_formula.h"
#include "files/xlsx_reader.h"
#include "files/xlsx_writer.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::TestSheet;
using testing::writeBytes;

// Entries whose results both programs compute alike (see docs/office-formats.md
// for the functions that differ at the edges).
const struct {
  // One column letter followed by the row, since fill() reads just the first character as the
  // column: "Z50000" is column 26, row 50000.
  const char* place;
  const char* text;  // UTF-8
} kEntries[] = {
    {"A1", "10"},
    {"A2", "20,5"},
    {"A3", "-0.1"},
    {"A4", "Ação é útil"},
    {"A5", "  dois  espaços "},
    {"A6", "< & > \""},
    {"B1", "=@SOMA(A1..A3)"},
    {"B2", "=@MEDIA(A1..A3)"},
    {"B3", "=@RAIZ(A1)*@ARRED(2.4)+@ABS(A3)"},
    {"B4", "=A1>5"},
    {"B5", "=@CONTA(A1..B3)"},
    {"B6", "=@ELEV(2,10)-@TRUNC(A2)/4"},
    {"B7", "=@MAX($A$1..A3)-@MIN(A1..A$3)"},
    {"B8", "=@DESVIO(A1..A3)+@VAR(A1..A3)"},
    {"B9", "=@LOG(1000)+@LN(1)+@EXP(0)+@FAT(4)+@SINAL(A3)"},
    {"B10", "=@SEN(0)+@COS(0)+@TAN(0)+@ARCCOS(1)+@ARCSEN(0)+@ARCTAN(0)"},
    {"B11", "=@RESTO(17,5)+@FRAC(2.75)"},
    {"B12", "=-A1*(A2-3)/2"},
    {"B13", "=\"Olá\""},
    {"B14", "=A4"},
    {"C1", "=@HOJE"},
    {"Z50000", "fim"},
};

struct Written {
  std::string xlsx;
  std::string ods;
};

// Enters everything without recalculating and then computes once, so that formulas find all the
// cells they refer to already in place. The widths set differ from column to column, to show
// whether each comes back at its own index.
void fill(TestSheet& t) {
  for (const auto& e : kEntries) {
    const CellPlace place{e.place[0] - 'A' + 1, std::atoi(e.place + 1)};
    t.engine.enterCellText(place, utf8ToCp1252(e.text), EntryRecalc::kNone);
  }
  t.engine.recalcAll();
  t.sheet.sheetName = "Relatório";
  t.sheet.colWidth[1] = 20;
  t.sheet.colWidth[3] = 5;
  t.sheet.colWidth[26] = 75;
}

// Our values with every formula's result wiped, so that whatever comes back
// was computed by LibreOffice.
OfficeSheet withoutResults(OfficeSheet values) {
  for (OfficeCell& c : values.cells) {
    if (c.formula.empty()) continue;
    // Formulas with a text result, such as B13 and B14, are turned into numbers too, so a text
    // that comes back there cannot be left over from our file.
    c.kind = OfficeValueKind::kNumber;
    c.number = 0;
    c.text.clear();
  }
  return values;
}

// Converts every file to `format` in `out`, reading them with `filter` when
// given; true when LibreOffice says so.
bool convert(const TempFolder& folder, const std::string& format,
             const std::vector<std::string>& files, const std::string& out,
             const std::string& filter = "") {
  // The profile folder must be the one computeOnLoading() filled. The quotes around the format
  // keep a filter name with spaces, such as "xlsx:Calc MS Excel 2007 XML", in one argument.
  std::string command = "timeout 300 soffice -env:UserInstallation=file://" +
                        folder.file("profile") + " --headless --norestore --convert-to '" + format +
                        "' --outdir " + out;
  if (!filter.empty()) command += " '--infilter=" + filter + "'";
  for (const std::string& f : files)
    command += " " + f;
  // Each call overwrites the log, so a failed assertion has to print it before the next
  // conversion.
  command += " > " + folder.file("soffice.log") + " 2>&1";
  // When the time runs out, or soffice is not installed, the status is not zero and the result is
  // false.
  return std::system(command.c_str()) == 0;
}

// Must run before the first convert(), because LibreOffice reads these settings from the profile
// when it starts.
void computeOnLoading(const TempFolder& folder) {
  std::filesystem::create_directories(folder.file("profile/user"));
  writeBytes(folder.file("profile/user/registrymodifications.xcu"),
             R"(<?xml version="1.0" encoding="UTF-8"?>)"
             R"(<oor:items xmlns:oor="http://openoffice.org/2001/registry">)"
             R"(<item oor:path="/org.openoffice.Office.Calc/Formula/Load">)"
             R"(<prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>)"
             R"(<item oor:path="/org.openoffice.Office.Calc/Formula/Load">)"
             R"(<prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>)"
             "</oor:items>");
}

// Walks the cells that came back and looks each one up in our sheet, so a cell we never sent fails
// at once. A failed ASSERT leaves only this function; the calling test goes on with its next file.
void expectSameSheet(const Sheet& ours, const OfficeSheet& back) {
  ASSERT_FALSE(back.sheetNames.empty());
  EXPECT_EQ(back.sheetNames[back.sheetRead], ours.sheetName);
  for (int col = 1; col <= kSheetColumns; ++col)
    EXPECT_EQ(back.widths[static_cast<size_t>(col)], ours.colWidth[static_cast<size_t>(col)])
        << col;
  size_t matched = 0;
  for (const OfficeCell& c : back.cells) {
    SCOPED_TRACE(Sheet::cellName({c.col, c.row}));
    const TCELULA* cell = ours.cellAt({c.col, c.row});
    ASSERT_TRUE(cell);
    ++matched;
    const bool text =
        cell->kind == kKindAlpha || (cell->kind == kKindFormula && cell->resultKind == kResultText);
    if (text) {
      EXPECT_EQ(c.kind, OfficeValueKind::kText);
      EXPECT_EQ(c.text, cell->kind == kKindAlpha ? cell->text : cell->resultText);
    } else {
      EXPECT_NE(c.kind, OfficeValueKind::kText);
      // The tolerance is relative above 1 and absolute below: a result of 1024 may be off by about
      // 1e-6, one of 0.1 by 1e-9.
      EXPECT_NEAR(c.number, cell->value, 1e-9 * std::max(1.0, std::fabs(cell->value)));
    }
    if (cell->kind == kKindFormula) {
      const std::optional<std::string> formula = ourFormulaText(c.formula, back.dialect);
      // Our own formula also goes to the office form and back before the comparison, so both sides
      // carry the spelling that trip gives. The dialect is that of the file read, which may differ
      // from that of the file we sent.
      const std::optional<std::string> sent = officeFormulaText(cell->text, back.dialect);
      ASSERT_TRUE(formula) << c.formula;
      ASSERT_TRUE(sent);
      EXPECT_EQ(*formula, *ourFormulaText(*sent, back.dialect));
    }
  }
  // The loop sees only what came back; this count is what shows that a cell was lost on the way.
  EXPECT_EQ(matched, std::size(kEntries));
}

TEST(OfficePeer, LibreOfficeReadsOurFilesAndWeReadItsOwn) {
  TempFolder folder;
  computeOnLoading(folder);
  TestSheet t;
  fill(t);
  std::string bytes;
  std::string why;
  // Each format gets its own set of values, because the formula text inside them depends on the
  // dialect.
  ASSERT_TRUE(
      writeXlsx(withoutResults(officeValuesOf(t.sheet, FormulaDialect::kOoxml)), bytes, why));
  writeBytes(folder.file("ours-xlsx.xlsx"), bytes);
  ASSERT_TRUE(writeOds(withoutResults(officeValuesOf(t.sheet, FormulaDialect::kOdf)), bytes, why));
  writeBytes(folder.file("ours-ods.ods"), bytes);
  const std::vector<std::string> ours = {folder.file("ours-xlsx.xlsx"),
                                         folder.file("ours-ods.ods")};
  // Results keep the base name of their source, so each format needs a folder of its own:
  // converted in place, ours-xlsx.xlsx would be written over the file it is read from.
  std::filesystem::create_directories(folder.file("to-ods"));
  std::filesystem::create_directories(folder.file("to-xlsx"));
  ASSERT_TRUE(convert(folder, "ods", ours, folder.file("to-ods")))
      << readBytes(folder.file("soffice.log"));
  ASSERT_TRUE(convert(folder, "xlsx:Calc MS Excel 2007 XML", ours, folder.file("to-xlsx")))
      << readBytes(folder.file("soffice.log"));
  // Two sources, each saved in two formats, give four sheets to compare with the same original.
  for (const std::string name : {"ours-xlsx", "ours-ods"}) {
    SCOPED_TRACE(name);
    const OfficeReadResult ods = readOds(readBytes(folder.file("to-ods/" + name + ".ods")));
    ASSERT_EQ(ods.status, OfficeReadStatus::kOk) << ods.detail;
    expectSameSheet(t.sheet, ods.sheet);
    const OfficeReadResult xlsx = readXlsx(readBytes(folder.file("to-xlsx/" + name + ".xlsx")));
    ASSERT_EQ(xlsx.status, OfficeReadStatus::kOk) << xlsx.detail;
    expectSameSheet(t.sheet, xlsx.sheet);
  }
}

// Our CSV with quoted texts, read by LibreOffice as a semicolon file, and
// LibreOffice's own comma-separated CSV read by us.
TEST(OfficePeer, CsvTextsTravelWholeBothWays) {
  TempFolder folder;
  TestSheet t;
  // Each text tries one difficulty: the separator inside a field, quotes inside a field, an
  // accented letter, and a decimal comma.
  const char* const kTexts[] = {"a;b", "diz \"oi\"", "Ação", "12,5"};
  for (int row = 1; row <= 4; ++row) {
    t.engine.enterCellText({1, row}, utf8ToCp1252(kTexts[row - 1]), EntryRecalc::kNone);
    // The neighbour shows a wrong split: if "a;b" were cut at its semicolon, "b" would land in
    // column 2 in place of "x".
    t.engine.enterCellText({2, row}, "x", EntryRecalc::kNone);
  }
  PosixFileSystem fs;
  ASSERT_EQ(exportCsv(t.sheet, folder.file("ours.csv"), fs).status, ExportStatus::kOk);
  std::filesystem::create_directories(folder.file("out"));
  ASSERT_TRUE(convert(folder, "xlsx:Calc MS Excel 2007 XML", {folder.file("ours.csv")},
                      folder.file("out"), "CSV:59,34,1252,1,,1046"))
      << readBytes(folder.file("soffice.log"));
  const OfficeReadResult read = readXlsx(readBytes(folder.file("out/ours.xlsx")));
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  for (const OfficeCell& c : read.sheet.cells) {
    if (c.col != 1) continue;
    const TCELULA* cell = t.sheet.cellAt({1, c.row});
    ASSERT_TRUE(cell);
    if (cell->kind == kKindNumber) {
      // No tolerance is needed, as a double holds 12.5 exactly.
      EXPECT_EQ(c.number, cell->value);
    } else {
      EXPECT_EQ(c.text, cell->text);
    }
  }

  // The CSV is made from LibreOffice's own XLSX and lands in "out", apart from the ours.csv we
  // exported. No input filter is given, since the source is no longer a CSV.
  ASSERT_TRUE(convert(folder, "csv", {folder.file("out/ours.xlsx")}, folder.file("out")))
      << readBytes(folder.file("soffice.log"));
  TestSheet back;
  const ImportResult imported =
      importCsvText(back.sheet, back.engine, readBytes(folder.file("out/ours.csv")));
  // Confirms that the import recognised commas by itself; nothing in the call tells it which
  // separator to expect.
  EXPECT_TRUE(imported.commaSeparated);
  for (int row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(back.sheet.cellAt({1, row})->value, t.sheet.cellAt({1, row})->value);
    EXPECT_EQ(back.sheet.cellAt({2, row})->text, "x");
    // Only text entries are compared by their text; for a number the value above is what counts,
    // however it was spelled in the file.
    if (t.sheet.cellAt({1, row})->kind == kKindAlpha) {
      EXPECT_EQ(back.sheet.cellAt({1, row})->text, t.sheet.cellAt({1, row})->text);
    }
  }
}

}  // namespace
}  // namespace celunova
