// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include "disk/temporary_name.h"
#include "files/csv_import.h"
#include "files/files_test_support.h"
#include "files/sheet_file.h"
#include "files/sheet_file_reader.h"
#include "files/sheet_file_writer.h"

namespace celunova {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::TestSheet;
using testing::writeBytes;

// Checks the sheet file format from both sides: the exact bytes the writer gives, what the reader
// accepts or refuses, and whole save and load trips through a real temporary folder. The helpers
// build sheets cell by cell, produce the settings lines as text, and compare two sheets field by
// field. Reader tests pass text straight to readSheetText, so that expected error lines can be
// counted by hand, while the SheetFile tests go through saveSheet and loadSheet and also look at
// which files are left in the folder.
TCELULA& put(Sheet& sheet, int col, int row, std::string text, uint8_t kind, double value = 0) {
  TCELULA& cell = *sheet.createCell({col, row});
  cell.text = std::move(text);
  cell.kind = kind;
  cell.value = value;
  return cell;
}

// Fixes all settings but the name and the *TELA line: cursor 2 2, an empty block, recalculation 1
// and 26 widths of 15. The writer test compares against it, so these must agree with what a new
// TestSheet holds, apart from the positions that test sets itself.
std::string header(std::string_view name, std::string_view screen) {
  std::string out = "*NOMEPLAN\r\n" + std::string(name) + "\r\n*POSICAO\r\n2 2\r\n*TELA\r\n" +
                    std::string(screen) +
                    "\r\n*BLOCO\r\n0 0 0 0\r\n*RECALC\r\n1\r\n*COLUNAS\r\n26\r\n";
  for (int i = 0; i < 26; ++i)
    out += "15\r\n";
  return out;
}

TEST(SheetFileWriter, WritesTheExampleSheetByteForByte) {
  TestSheet t;
  Sheet& s = t.sheet;
  s.sheetName = "vendas";
  t.at.cursor = {2, 2};
  t.at.lastVisibleCol = 5;
  put(s, 1, 1, "Total", kKindAlpha);
  put(s, 2, 1, "12", kKindNumber, 12);
  // The result kind has to be set by hand, because the writer leaves out an R line for zero and
  // the expected text ends this record with R2.
  put(s, 2, 2, "=B1*2", kKindFormula, 24).resultKind = kResultNumber;
  // The text cell has no V line since its value is 0, while D2 appears in every record because
  // decimals are written even when nobody set them.
  const std::string expected =
      header("vendas", "1 1 5") +
      "*\r\n1 1\r\nCTotal\r\nT1\r\nD2\r\n@\r\n"
      "*\r\n2 1\r\nC12\r\nT2\r\nD2\r\nV 1.20000000000000E+0001\r\n@\r\n"
      "*\r\n2 2\r\nC=B1*2\r\nT4\r\nD2\r\nV 2.40000000000000E+0001\r\nR2\r\n@\r\n";
  EXPECT_EQ(sheetFileText(s, t.at), expected);
}

TEST(SheetFileWriter, WritesValuesAsTheTwentyThreeCharacterField) {
  // The first four take the short path of the writer, which needs at most six decimal shifts; the
  // very large, the very small and the last one need general formatting. The last has sixteen
  // digits, so rounding to fifteen carries all the way up and raises the exponent from 0 to 1.
  const struct {
    double value;
    const char* field;
  } kCases[] = {
      {12, " 1.20000000000000E+0001"},
      {-0.5, "-5.00000000000000E-0001"},
      {0.1, " 1.00000000000000E-0001"},
      {123456789012345.0, " 1.23456789012345E+0014"},
      {-1.5e300, "-1.50000000000000E+0300"},
      {2.5e-308, " 2.50000000000000E-0308"},
      {9.999999999999999, " 1.00000000000000E+0001"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(valueField(c.value), c.field) << c.value;
    EXPECT_EQ(valueField(c.value).size(), 23u);
  }
}

TEST(SheetFileWriter, WritesOnlyTheFieldsThatAreSet) {
  TestSheet t;
  // A cell without text, kind or value still gets a record. Decimals of 0 must appear as D0, or a
  // reader would keep the decimals of a new cell.
  TCELULA& formatOnly = *t.sheet.createCell({3, 7});
  formatOnly.format = kFormatMoney;
  formatOnly.decimals = 0;
  formatOnly.justify = kJustifyLeft;
  const std::string text = sheetFileText(t.sheet, t.at);
  // The record is 23 bytes long: 3 for "*", 5 for the place, 4 for each of the three fields and 3
  // for "@", line ends included.
  EXPECT_EQ(text.substr(text.size() - 23), "*\r\n3 7\r\nF1\r\nD0\r\nI4\r\n@\r\n");
}

// Covers the edges of the format in nine cells; a test below counts on that number, so adding a
// cell here means changing it there.
void fillVariedSheet(TestSheet& t) {
  Sheet& s = t.sheet;
  // The literal is split because a hex escape takes every hex digit that follows: without the
  // break, the "e" of "es" would become part of \xF5. The "d" of "dio" further down needs the
  // same.
  s.sheetName =
      "Relat\xF3rio de a\xE7\xF5"
      "es";
  // The cursor sits in the last cell, the top row is the highest one the reader takes, and the
  // first corner of the block lies beyond the second.
  t.at = {{26, 50000}, 22, 49981, 26, {{3, 49990}, {1, 7}}};
  s.recalcMode = 0;
  // Gives each column a width of its own, from 3 for column 1 to 51 for column 25, so that a shift
  // by one column would show up.
  for (int col = 1; col <= kSheetColumns; ++col)
    s.colWidth[col] = static_cast<uint8_t>(col * 2 + 1);
  s.colWidth[26] = 75;
  put(s, 1, 1,
      "Pre\xE7o m\xE9"
      "dio",
      kKindAlpha);
  put(s, 2, 1, "-7", kKindNumber, -7).decimals = 0;
  TCELULA& money = put(s, 3, 1, "1234,5", kKindNumber, 1234.5);
  money.format = kFormatMoney;
  money.justify = kJustifyRight;
  money.decimals = 9;
  TCELULA& formula = put(s, 4, 1, "=@SOMA(A1..C1)", kKindFormula, 1227.5);
  formula.resultKind = kResultNumber;
  formula.format = kFormatScientific;
  // The value stays 0, so no V line is written and the loaded cell must come back with 0 by
  // itself.
  put(s, 5, 1, "=A1", kKindFormula).resultKind = kResultText;
  // Result code 4 is valid as well, and differs from the number default that the reader sets on
  // T4, so the R line has to win.
  put(s, 6, 1, "=C1", kKindFormula, 1234.5).resultKind = kKindFormula;
  // A cell in the last corner with nothing but a justify code: it must survive the trip although
  // it has no text, kind or value.
  s.createCell({26, 50000})->justify = kJustifyCentre;
  put(s, 1, 25000, "3.14159265358979", kKindNumber, 3.14159265358979).format = kFormatNumeric;
  // A value on a text cell is kept too, since the writer looks at the value and not at the kind.
  put(s, 2, 25000, "tiny", kKindAlpha, -1.25e-300);
}

// Values are compared exactly, which works because the test values have at most 15 significant
// digits, as many as the file keeps.
void expectSameSheet(const TestSheet& first, const TestSheet& second) {
  const Sheet& a = first.sheet;
  const Sheet& b = second.sheet;
  EXPECT_EQ(a.sheetName, b.sheetName);
  EXPECT_EQ(first.at, second.at);
  EXPECT_EQ(a.recalcMode, b.recalcMode);
  EXPECT_EQ(a.colWidth, b.colWidth);
  for (int row = 1; row <= kSheetRows; ++row) {
    // Skips a row only when both sheets lack it, so a row that exists in just one of them is still
    // compared.
    if (!a.rowExists(row) && !b.rowExists(row)) continue;
    for (int col = 1; col <= kSheetColumns; ++col) {
      const TCELULA* x = a.cellAt({col, row});
      const TCELULA* y = b.cellAt({col, row});
      // Stops before a null cell is used. ASSERT leaves only this helper, so the calling test goes
      // on after a mismatch.
      ASSERT_EQ(x == nullptr, y == nullptr) << Sheet::cellName({col, row});
      if (!x) continue;
      SCOPED_TRACE(Sheet::cellName({col, row}));
      EXPECT_EQ(x->text, y->text);
      EXPECT_EQ(x->kind, y->kind);
      EXPECT_EQ(x->format, y->format);
      EXPECT_EQ(x->decimals, y->decimals);
      EXPECT_EQ(x->justify, y->justify);
      EXPECT_EQ(x->value, y->value);
      EXPECT_EQ(x->resultKind, y->resultKind);
    }
  }
}

TEST(SheetFile, SavedSheetLoadsBackUnderAnAccentedName) {
  TempFolder folder;
  TestSheet original;
  fillVariedSheet(original);
  PosixFileSystem fs;
  // The name as the program holds it (cp1252); on disk it is UTF-8.
  const std::string name = folder.file("planilha a\xE7\xE3o.PLA");
  ASSERT_EQ(saveSheet(original.sheet, original.at, name, fs).status, SaveStatus::kOk);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "planilha ação.PLA"));
  // One entry means that the save left no temporary file beside the sheet.
  EXPECT_EQ(folder.entries().size(), 1u);

  TestSheet loaded;
  const LoadResult result = loadSheet(loaded.sheet, loaded.at, name, fs);
  ASSERT_EQ(result.status, LoadStatus::kOk) << result.detail << " line " << result.errorLine;
  // The nine cells of fillVariedSheet; its formulas are what asks for the recalculation.
  EXPECT_EQ(result.cellsRead, 9);
  EXPECT_TRUE(result.recalcNeeded);
  expectSameSheet(original, loaded);
}

TEST(SheetFile, SavingAgainReplacesTheFileAndKeepsItsPermissions) {
  TempFolder folder;
  TestSheet t;
  PosixFileSystem fs;
  const std::string name = folder.file("dados.PLA");
  writeBytes(name, "old contents");
  // A mode set explicitly, so that the check below does not depend on the umask of whoever runs
  // the test.
  std::filesystem::permissions(name, std::filesystem::perms(0640));
  t.sheet.sheetName = "novo";
  ASSERT_EQ(saveSheet(t.sheet, t.at, name, fs).status, SaveStatus::kOk);
  EXPECT_EQ(readBytes(name), sheetFileText(t.sheet, t.at));
  EXPECT_EQ(std::filesystem::status(name).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(folder.entries().size(), 1u);
}

// Each kind of failure has its own status: no name, a missing file, a folder in place of a file,
// and a target folder that does not exist. The last line checks that the failed loads left the
// sheet name alone.
TEST(SheetFile, ReportsMissingNamesAndFiles) {
  TempFolder folder;
  TestSheet t;
  PosixFileSystem fs;
  EXPECT_EQ(saveSheet(t.sheet, t.at, "", fs).status, SaveStatus::kNoFileName);
  EXPECT_EQ(loadSheet(t.sheet, t.at, "", fs).status, LoadStatus::kNoFileName);
  EXPECT_EQ(loadSheet(t.sheet, t.at, folder.file("nada.PLA"), fs).status, LoadStatus::kMissing);
  EXPECT_EQ(loadSheet(t.sheet, t.at, folder.path().string(), fs).status, LoadStatus::kCannotOpen);
  EXPECT_EQ(saveSheet(t.sheet, t.at, folder.file("no/such/folder.PLA"), fs).status,
            SaveStatus::kWriteError);
  EXPECT_TRUE(t.sheet.sheetName.empty());
}

TEST(SheetFile, ReadingAFileClearsTheTemporariesAKilledSaveLeft) {
  TempFolder folder;
  TestSheet t;
  PosixFileSystem fs;
  const std::string name = folder.file("dados.PLA");
  ASSERT_EQ(saveSheet(t.sheet, t.at, name, fs).status, SaveStatus::kOk);
  // This process writes no file while it reads one: its own temporaries are stale.
  writeBytes(folder.file(temporaryName("dados.PLA", ::getpid(), 0)), "*NOMEPLAN\r\n");
  writeBytes(folder.file(temporaryName("dados.CSV", ::getpid(), 0)), "a;b\r\n");
  // Four files are now in the folder. Loading the sheet removes just the temporary of dados.PLA,
  // leaving three, and importing the CSV then removes that of dados.CSV, leaving two.
  writeBytes(folder.file("dados.CSV"), "a;b\r\n");
  EXPECT_EQ(loadSheet(t.sheet, t.at, name, fs).status, LoadStatus::kOk);
  EXPECT_EQ(folder.entries().size(), 3u);
  EXPECT_EQ(importCsv(t.sheet, t.engine, folder.file("dados.CSV"), fs).status, ImportStatus::kOk);
  EXPECT_EQ(folder.entries().size(), 2u);
}

// The file name given here is what the sheet name becomes when *NOMEPLAN is followed by an empty
// line.
LoadResult readText(TestSheet& t, std::string_view text) {
  return readSheetText(t.sheet, t.at, text, "arquivo.PLA");
}

TEST(SheetFileReader, FollowsTheReadingRules) {
  TestSheet t;
  Sheet& s = t.sheet;
  s.createCell({1, 1})->text = "kept";
  std::string widths;
  for (int i = 1; i <= 26; ++i)
    widths += std::to_string(i) + "\n";
  // Mixes LF with CR LF and puts the sections out of order. The width count says 30 with 26 widths
  // following: if it were obeyed, the *BLOCO lines would be read as widths and fail. The first
  // formula has no R line and gets the number default, while the second has R1, which must replace
  // it.
  const std::string text =
      "; a comment line\n\n"
      "*\n2 3\nC=A1\nT4\n@\n"
      "*COLUNAS\n30\n" +
      widths +
      "*BLOCO\n  1   2 3    4  \n"
      "*POSICAO\r\n5 6\r\n"
      "*\n2 4\nCx\nT4\nR1\nV 12.5\n@\n"
      "*nomeplan\n"
      "*NOMEPLAN\n\n"
      "*\n3 3\nV-1.5E-0003\nD0\n@\n";
  const LoadResult result = readText(t, text);
  ASSERT_EQ(result.status, LoadStatus::kOk) << result.detail << " line " << result.errorLine;
  EXPECT_EQ(result.cellsRead, 3);
  EXPECT_TRUE(result.recalcNeeded);
  EXPECT_EQ(s.cellAt({1, 1})->text, "kept");  // the caller clears, not the reader
  EXPECT_EQ(s.cellAt({2, 3})->resultKind, kResultNumber);
  EXPECT_EQ(s.cellAt({2, 4})->resultKind, kResultText);
  EXPECT_EQ(s.cellAt({2, 4})->value, 12.5);
  EXPECT_EQ(s.cellAt({3, 3})->value, -0.0015);
  EXPECT_EQ(s.cellAt({3, 3})->decimals, 0);
  EXPECT_EQ(s.cellAt({3, 3})->kind, kKindEmpty);
  EXPECT_EQ(s.colWidth[1], 1);
  EXPECT_EQ(s.colWidth[26], 26);
  EXPECT_EQ(t.at.block, (CellArea{{1, 2}, {3, 4}}));
  EXPECT_EQ(t.at.cursor, (CellPlace{5, 6}));
  EXPECT_EQ(s.sheetName, "arquivo.PLA");
  EXPECT_EQ(t.at.leftCol, 1);  // missing section: left as it was
}

TEST(SheetFileReader, ReadsAFileWithNoCellsAsNothingToRecalculate) {
  TestSheet t;
  const LoadResult result = readText(t, header("x", "1 1 5"));
  EXPECT_EQ(result.status, LoadStatus::kOk);
  EXPECT_FALSE(result.recalcNeeded);
  // A file of no bytes is no error, unlike one with bytes but no keyword.
  EXPECT_EQ(readText(t, "").status, LoadStatus::kOk);
}

TEST(SheetFileReader, StopsAtBadContentAndNeverStoresIt) {
  // Error lines count from the start of each text. Where the file ends too early, the line is the
  // last one that was there: 1 for a lone "*POSICAO".
  const struct {
    const char* name;
    std::string text;
    int errorLine;
  } kCases[] = {
      {"unknown tag", "*\n1 1\nX12\n@\n", 3},
      {"empty line in record", "*\n1 1\nCa\n\n@\n", 4},
      {"value not a number", "*\n1 1\nV 1,5\n@\n", 3},
      {"kind not an integer", "*\n1 1\nT4x\n@\n", 3},
      {"unknown kind", "*\n1 1\nT3\n@\n", 3},
      {"format out of range", "*\n1 1\nF5\n@\n", 3},
      {"decimals out of range", "*\n1 1\nD10\n@\n", 3},
      {"justify out of range", "*\n1 1\nI3\n@\n", 3},
      {"column 0", "*\n0 1\nCa\n@\n", 2},
      {"column 27", "*\n27 1\nCa\n@\n", 2},
      {"row 50001", "*\n1 50001\nCa\n@\n", 2},
      {"missing row", "*\n1\nCa\n@\n", 2},
      {"record without end", "*\n1 1\nCa\nT1\n", 4},
      {"file ends after keyword", "*POSICAO\n", 1},
      {"cursor outside", "*POSICAO\n27 1\n", 2},
      {"top row too far", "*TELA\n1 49982 5\n", 2},
      {"block outside", "*BLOCO\n1 1 27 1\n", 2},
      {"width 0", "*COLUNAS\n26\n15\n0\n", 4},
      {"width 76", "*COLUNAS\n26\n76\n", 3},
      {"too few widths", "*COLUNAS\n26\n15\n15\n", 4},
      {"not a sheet file", "Nome;Valor\r\nx;1\r\n", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TestSheet t;
    // The good record in front takes four lines, hence the + 4 below, and shows that cells read
    // before the error are kept.
    const LoadResult result = readText(t, "*\n2 2\nCbefore\n@\n" + c.text);
    // This case has to be read without the record in front, whose keyword would turn the foreign
    // lines into skipped ones and let the reading succeed.
    const bool plain = std::string_view(c.name) == "not a sheet file";
    TestSheet bare;
    const LoadResult check = plain ? readText(bare, c.text) : result;
    EXPECT_EQ(check.status, LoadStatus::kReadError);
    EXPECT_EQ(check.errorLine, plain ? c.errorLine : c.errorLine + 4);
    if (plain) continue;
    EXPECT_EQ(t.sheet.cellAt({2, 2})->text, "before");
    // Position sections check all their numbers before storing one, so a bad line leaves the
    // defaults whole.
    EXPECT_EQ(t.at, SheetPositions{});
    for (int col = 1; col <= kSheetColumns; ++col) {
      EXPECT_GE(t.sheet.colWidth[col], 1);
      EXPECT_LE(t.sheet.colWidth[col], 75);
    }
  }
}

TEST(SheetFile, TruncatedFileKeepsWhatWasReadBeforeTheCut) {
  TempFolder folder;
  TestSheet original;
  fillVariedSheet(original);
  const std::string text = sheetFileText(original.sheet, original.at);
  const std::string name = folder.file("cortado.PLA");
  // Cuts cell E1 right after its place line. The settings come first in the file, so the widths
  // are complete, and A1 was closed with "@" before the cut.
  writeBytes(name, text.substr(0, text.find("C=A1")));
  TestSheet loaded;
  PosixFileSystem fs;
  const LoadResult result = loadSheet(loaded.sheet, loaded.at, name, fs);
  EXPECT_EQ(result.status, LoadStatus::kReadError);
  EXPECT_EQ(loaded.sheet.cellAt({1, 1})->text, original.sheet.cellAt({1, 1})->text);
  EXPECT_EQ(loaded.sheet.colWidth, original.sheet.colWidth);
}

TEST(SheetFile, HugeAndRandomFilesGiveAReadErrorWithoutHarm) {
  TempFolder folder;
  PosixFileSystem fs;
  std::string block(1u << 20, '\0');
  uint32_t x = 12345;
  for (char& c : block) {
    // A linear congruential generator with a fixed seed, so each run gets the same bytes. The top
    // byte is used because the low bits of such a generator repeat after a short period.
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  std::string noise;
  // Repeating one block of 1 MiB gives 200 MiB without generating each byte.
  for (int i = 0; i < 200; ++i)
    noise += block;
  const std::string name = folder.file("ruido.PLA");
  writeBytes(name, noise);
  TestSheet t;
  t.sheet.createCell({1, 1})->text = "mine";
  LoadResult result = loadSheet(t.sheet, t.at, name, fs);
  EXPECT_EQ(result.status, LoadStatus::kReadError);
  EXPECT_EQ(t.sheet.cellAt({1, 1})->text, "mine");

  const std::string huge = folder.file("enorme.PLA");
  // Sets the size to one byte past the limit without having to write that much data.
  std::filesystem::resize_file(name, kMaxSheetFileBytes + 1);
  std::filesystem::rename(name, huge);
  result = loadSheet(t.sheet, t.at, huge, fs);
  EXPECT_EQ(result.status, LoadStatus::kReadError);
  EXPECT_EQ(result.detail, "file too large");
}

}  // namespace
}  // namespace celunova
