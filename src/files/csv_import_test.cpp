// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_import.h"

#include <gtest/gtest.h>

#include "files/files_test_support.h"

namespace celunova {
namespace {

using testing::TempFolder;
using testing::TestSheet;
using testing::writeBytes;

struct ImportFixture {
  TestSheet t;
  ImportResult run(std::string_view text) { return importCsvText(t.sheet, t.engine, text); }
  std::string text(int col, int row) {
    const TCELULA* cell = t.sheet.cellAt({col, row});
    return cell ? cell->text : "<none>";
  }
};

TEST(CsvImport, SplitsFieldsAtSemicolons) {
  const struct {
    const char* input;
    std::vector<std::string> row1;  // A1, B1, C1, D1
  } kCases[] = {
      {"a;;b", {"a", "<none>", "b", "old"}},     {"a;b;", {"a", "b", "old", "old"}},
      {";x", {"<none>", "x", "old", "old"}},     {"", {"old", "old", "old", "old"}},
      {"a;b;c;d\r\nmore", {"a", "b", "c", "d"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    ImportFixture f;
    // The old texts tell an emptied cell from an untouched one: "a;;b" removes B1 but leaves D1 as
    // "old", and an empty input leaves all four.
    for (int col = 1; col <= 4; ++col)
      f.t.sheet.createCell({col, 1})->text = "old";
    EXPECT_EQ(f.run(c.input).status, ImportStatus::kOk);
    for (int col = 1; col <= 4; ++col)
      EXPECT_EQ(f.text(col, 1), c.row1[col - 1]) << col;
  }
}

TEST(CsvImport, ReadsQuotedFieldsWholeAndOthersAsBefore) {
  const struct {
    const char* input;
    std::vector<std::string> row1;  // A1, B1, C1
    const char* a2;
  } kCases[] = {
      {"\"q;r\";s", {"q;r", "s", "old"}, "old"},
      {"\"diz \"\"oi\"\"\";x", {"diz \"oi\"", "x", "old"}, "old"},
      {"\"duas\r\nlinhas\";z\r\nw", {"duas linhas", "z", "old"}, "w"},
      {"\"\";x", {"<none>", "x", "old"}, "old"},
      {"\"q;r", {"\"q", "r", "old"}, "old"},
      {"a\"b;c\"", {"a\"b", "c\"", "old"}, "old"},
      {"\"a\"b;c", {"\"a\"b", "c", "old"}, "old"},
      {"x;\"y\"", {"x", "y", "old"}, "old"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    ImportFixture f;
    // Row 2 is filled as well, so that a line break wrongly taken as the end of a record would
    // show there.
    for (int row = 1; row <= 2; ++row) {
      for (int col = 1; col <= 3; ++col)
        f.t.sheet.createCell({col, row})->text = "old";
    }
    EXPECT_EQ(f.run(c.input).status, ImportStatus::kOk);
    for (int col = 1; col <= 3; ++col)
      EXPECT_EQ(f.text(col, 1), c.row1[static_cast<size_t>(col - 1)]) << col;
    // Only the case with a line break inside quotes has a second record: the break becomes a blank
    // in A1, and "w" still lands in row 2.
    EXPECT_EQ(f.text(1, 2), c.a2);
  }
}

TEST(CsvImport, ReadsPlainlyCommaSeparatedFilesByTheirCommas) {
  const struct {
    const char* input;
    bool comma;
    std::vector<std::string> row1;  // A1, B1, C1
  } kCases[] = {
      {"Nome,Pre\xE7o,Qtd\r\nAna,2.5,3", true, {"Nome", "Pre\xE7o", "Qtd"}},
      {"\"x;y\",2\r\n\"z\",3", true, {"x;y", "2", "<none>"}},
      {"a,b,\r\nc,,", true, {"a", "b", "<none>"}},
      {"12,5\r\n3,25", false, {"12,5", "<none>", "<none>"}},
      {"1,5,7\r\n2,5,8", false, {"1,5,7", "<none>", "<none>"}},
      {"a,b\r\nc", false, {"a,b", "<none>", "<none>"}},
      {"a,b;c\r\nd,e", true, {"a", "b;c", "<none>"}},
      {"a,b;c\r\nd,e;f", false, {"a,b", "c", "<none>"}},
      {"\"a,b\"\r\n\"c,d\"", false, {"a,b", "<none>", "<none>"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    ImportFixture f;
    // "1,5,7" over "2,5,8" has two commas on both lines, but all stand between digits, so it stays
    // one column. In "\"x;y\",2" the comma follows a quoted field, which is never taken for a
    // decimal comma.
    EXPECT_EQ(f.run(c.input).commaSeparated, c.comma);
    for (int col = 1; col <= 3; ++col)
      EXPECT_EQ(f.text(col, 1), c.row1[static_cast<size_t>(col - 1)]) << col;
  }
}

TEST(CsvImport, LinesEndAtCrLfOrCrLf) {
  ImportFixture f;
  // After "4", LF and then CR are two line ends, since only CR LF counts as one. That leaves row 5
  // empty and puts "5" in row 6.
  const ImportResult result = f.run("1\r2\n3\r\n4\n\r5");
  EXPECT_EQ(result.linesRead, 6);
  EXPECT_EQ(f.text(1, 1), "1");
  EXPECT_EQ(f.text(1, 2), "2");
  EXPECT_EQ(f.text(1, 3), "3");
  EXPECT_EQ(f.text(1, 4), "4");
  EXPECT_EQ(f.text(1, 5), "<none>");
  EXPECT_EQ(f.text(1, 6), "5");
}

TEST(CsvImport, StoresFieldsAsTypedAndUsesOnlyTwentySixColumns) {
  ImportFixture f;
  std::string line;
  // Thirty fields, "1,5" to "30,5", of which the last four have no column. The commas line up on
  // this single line, yet each stands between digits, so the semicolon remains the separator.
  for (int i = 1; i <= 30; ++i)
    line += std::to_string(i) + ",5;";
  f.run(line);
  EXPECT_EQ(f.t.sheet.cellAt({1, 1})->kind, kKindNumber);
  EXPECT_EQ(f.t.sheet.cellAt({1, 1})->value, 1.5);
  EXPECT_EQ(f.text(26, 1), "26,5");
  // The four surplus fields must not have opened a second row.
  EXPECT_EQ(f.t.sheet.lastUsedRow(), 1);
}

TEST(CsvImport, ListsEveryRejectedFormulaInFileOrder) {
  ImportFixture f;
  const ImportResult result = f.run("=1+;=A1*2\r\nx;=B1/\r\n=2");
  // The places are column first: A1 and then B2, in the order the file gives them.
  EXPECT_EQ(result.rejectedFormulas, (std::vector<CellPlace>{{1, 1}, {2, 2}}));
  // A refused formula stays in its cell as plain text, so what the file held is not lost.
  EXPECT_EQ(f.t.sheet.cellAt({1, 1})->kind, kKindAlpha);
  EXPECT_EQ(f.t.sheet.cellAt({1, 1})->text, "=1+");
  EXPECT_EQ(f.t.sheet.cellAt({2, 1})->kind, kKindFormula);
  // A3 comes after both refusals and shows that they do not end the import.
  EXPECT_EQ(f.t.sheet.cellAt({1, 3})->kind, kKindFormula);
}

TEST(CsvImport, StopsAfterTheSheetsLastRow) {
  ImportFixture f;
  std::string text;
  // Two lines too many, so the import has to stop at the first surplus record and not merely at
  // the end of the data.
  for (int i = 1; i <= kSheetRows + 2; ++i)
    text += "r" + std::to_string(i) + "\r\n";
  const ImportResult result = f.run(text);
  EXPECT_EQ(result.status, ImportStatus::kTooManyLines);
  EXPECT_EQ(result.linesRead, kSheetRows);
  EXPECT_EQ(f.text(1, kSheetRows), "r50000");

  ImportFixture exact;
  // Cutting before "r50001" leaves exactly 50000 lines. The line end after the last one opens no
  // further record, so the status is kOk.
  text.resize(text.find("r50001"));
  EXPECT_EQ(exact.run(text).status, ImportStatus::kOk);
}

TEST(CsvImport, ConvertsUtf8ToTheProgramsCodePage) {
  const struct {
    const char* input;
    const char* a1;
    bool converted;
  } kCases[] = {
      {"a\xC3\xA7\xC3\xA3o;x", "a\xE7\xE3o", true}, {"\xE2\x82\xAC 5", "\x80 5", true},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "??", true},     {"\xEF\xBB\xBFNome", "Nome", true},
      {"a\xE7\xE3o", "a\xE7\xE3o", false},          {"plain", "plain", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    ImportFixture f;
    // The bytes E7 and E3 in "a\xE7\xE3o" do not form valid UTF-8, so that text is kept as cp1252.
    // Plain ASCII reads the same in both and is not reported as converted.
    EXPECT_EQ(f.run(c.input).convertedFromUtf8, c.converted);
    // Each of the two characters that cp1252 lacks becomes one question mark, and a byte order
    // mark leaves nothing in A1.
    EXPECT_EQ(f.text(1, 1), c.a1);
  }
}

TEST(CsvImport, ReadsTheFileUnderItsCp1252Name) {
  TempFolder folder;
  // The file is created under its UTF-8 name and asked for below with the single cp1252 byte E7,
  // so it is found only if the name is converted.
  writeBytes(folder.file("pre\xC3\xA7os.csv"), "a;b\r\n");
  ImportFixture f;
  PosixFileSystem fs;
  EXPECT_EQ(importCsv(f.t.sheet, f.t.engine, folder.file("pre\xE7os.csv"), fs).status,
            ImportStatus::kOk);
  EXPECT_EQ(f.text(2, 1), "b");
  EXPECT_EQ(importCsv(f.t.sheet, f.t.engine, folder.file("nada.csv"), fs).status,
            ImportStatus::kMissing);
  // A folder exists but cannot be read as a file, so it must be told apart from a missing one.
  EXPECT_EQ(importCsv(f.t.sheet, f.t.engine, folder.path().string(), fs).status,
            ImportStatus::kCannotOpen);
}

}  // namespace
}  // namespace celunova
