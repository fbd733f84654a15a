// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xlsx_reader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "files/office_test_support.h"
#include "files/xlsx_writer.h"

namespace celunova {
namespace {

using testing::numberCell;
using testing::textCell;
using testing::xlsxOf;
using testing::xlsxSheetOf;

// Runs readXlsx on workbooks built in memory: one produced by writeXlsx, the others put together
// from XML fragments or raw bytes. Tests of good input compare cells field by field through
// expectSameCells, while one table of bad inputs checks the status each must give. readRows wraps
// rows, columns and shared strings into a whole package, so a test spells out only the XML it is
// about.
OfficeReadResult readRows(const std::string& rows, const std::string& cols = "",
                          const std::string& strings = "") {
  return readXlsx(xlsxOf(xlsxSheetOf(rows, cols), strings));
}

// The size check comes first because the loop indexes both vectors. A failed ASSERT leaves only
// this helper, not the test that called it. Numbers are compared exactly, without a tolerance.
void expectSameCells(const std::vector<OfficeCell>& got, const std::vector<OfficeCell>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].col, want[i].col);
    EXPECT_EQ(got[i].row, want[i].row);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].number, want[i].number);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_EQ(got[i].formula, want[i].formula);
    EXPECT_EQ(got[i].unreadableFormula, want[i].unreadableFormula);
  }
}

TEST(XlsxReader, ReadsBackWhatTheWriterWrote) {
  OfficeSheet sheet;
  // E0 is a cp1252 letter outside ASCII, so the name has to survive the way to the file's encoding
  // and back.
  sheet.sheetNames = {"Vendas \xE0 vista"};
  sheet.widths[1] = 15;
  sheet.widths[3] = 30;
  sheet.widths[26] = 1;
  OfficeCell error = textCell(4, 2, "#DIV/0!", "1/0");
  error.kind = OfficeValueKind::kError;
  OfficeCell boolean = numberCell(5, 2, 1);
  boolean.kind = OfficeValueKind::kBoolean;
  // Values that are easily lost on the way: trailing blanks, a tiny negative number, 0.1 with no
  // exact binary form, markup characters and quotes, and a cell in the last column and row that
  // fit, 26 and 50000.
  sheet.cells = {
      textCell(1, 1, "A\xE7\xE3o  "),
      numberCell(2, 1, 12.5),
      numberCell(3, 1, 25, "B1*2"),
      textCell(1, 2, "05/03/2004", "TEXT(TODAY(),\"dd/mm/yyyy\")"),
      numberCell(2, 2, -1e-300),
      numberCell(3, 2, 0.1),
      error,
      boolean,
      textCell(26, 50000, " < & > \" "),
  };
  std::string bytes;
  std::string why;
  ASSERT_TRUE(writeXlsx(sheet, bytes, why)) << why;
  const OfficeReadResult read = readXlsx(bytes);
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  EXPECT_EQ(read.sheet.sheetNames, sheet.sheetNames);
  EXPECT_EQ(read.sheet.widths, sheet.widths);
  expectSameCells(read.sheet.cells, sheet.cells);
  EXPECT_FALSE(read.sheet.cutColumns);
  EXPECT_FALSE(read.sheet.cutRows);
}

TEST(XlsxReader, ReadsEveryKindOfCellValue) {
  // The second string is split into two runs that must be joined. The text inside rPh is a
  // phonetic hint and must not be added to it.
  const std::string strings =
      R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
      "<si><t>Ol\xC3\xA1</t></si>"
      "<si><r><t>dois </t></r><r><t>peda\xC3\xA7os</t></r><rPh><t>x</t></rPh></si></sst>";
  // G1 has a style but no value and gives no cell. I1 asks for string 7 of a table of two and
  // gives an empty text. The second row and its cells carry no references, so they take the next
  // places: row 2, columns 1 and 2. The formula without a stored result reads as 0.
  const OfficeReadResult read = readRows(
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
      "<c r=\"C1\" t=\"inlineStr\"><is><t>linha_x000D_fim</t></is></c>"
      "<c r=\"D1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
      "<c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
      "<c r=\"G1\" s=\"3\"/><c r=\"H1\"><v>1.5E3</v></c><c r=\"I1\" t=\"s\"><v>7</v></c></row>"
      "<row><c><v>2</v></c><c><f>A2+1</f></c></row>",
      "", strings);
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  OfficeCell boolean = numberCell(5, 1, 1);
  boolean.kind = OfficeValueKind::kBoolean;
  OfficeCell error = textCell(6, 1, "#DIV/0!", "1/0");
  error.kind = OfficeValueKind::kError;
  expectSameCells(read.sheet.cells, {
                                        textCell(1, 1, "Ol\xE1"),
                                        textCell(2, 1, "dois peda\xE7os"),
                                        textCell(3, 1, "linha\rfim"),
                                        textCell(4, 1, "ab", "\"a\"&\"b\""),
                                        boolean,
                                        error,
                                        numberCell(8, 1, 1500),
                                        textCell(9, 1, ""),
                                        numberCell(1, 2, 2),
                                        numberCell(2, 2, 0, "A2+1"),
                                    });
}

TEST(XlsxReader, GivesSharedFormulasToEachOfTheirCells) {
  // The shared formula is written for B1 and shifted for the others: B2 is one row down, so A1
  // becomes A2; C3 is one column right and two rows down, so A1 becomes B3. $C$1 stays put. C3
  // gets the formula although it lies outside the stated range B1:B3.
  const OfficeReadResult read = readRows(
      "<row r=\"1\"><c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*2+$C$1</f><v>2</v></c>"
      "</row><row r=\"2\"><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>"
      "<row r=\"3\"><c r=\"C3\"><f t=\"shared\" si=\"0\"/><v>6</v></c>"
      "<c r=\"D3\"><f t=\"shared\" si=\"9\"/><v>7</v></c>"
      "<c r=\"E3\"><f t=\"array\" ref=\"E3\">SUM(A1:A3*B1:B3)</f><v>8</v></c></row>");
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  // D3 refers to shared formula 9, which nothing defines, and E3 holds an array formula. Both keep
  // their last value and are marked as having a formula that could not be read.
  OfficeCell lost = numberCell(4, 3, 7);
  lost.unreadableFormula = true;
  OfficeCell array = numberCell(5, 3, 8);
  array.unreadableFormula = true;
  expectSameCells(read.sheet.cells,
                  {numberCell(2, 1, 2, "A1*2+$C$1"), numberCell(2, 2, 4, "A2*2+$C$1"),
                   numberCell(3, 3, 6, "B3*2+$C$1"), lost, array});
}

TEST(XlsxReader, LeavesOutWhatDoesNotFitAndStopsAfterTheLastRow) {
  // AA is column 27, one past the last, and row 50001 is one past the last row. The broken XML
  // after that row would make the file damaged if it were parsed, so the kOk below shows that
  // reading ended before it.
  const OfficeReadResult read = readRows(
      "<row r=\"1\"><c r=\"Z1\"><v>1</v></c><c r=\"AA1\"><v>2</v></c></row>"
      "<row r=\"50000\"><c r=\"A50000\"><v>3</v></c></row>"
      "<row r=\"50001\"><c r=\"A50001\"><v>4</v></c></row><row r=\"2\"><nonsense");
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  expectSameCells(read.sheet.cells, {numberCell(26, 1, 1), numberCell(1, 50000, 3)});
  EXPECT_TRUE(read.sheet.cutColumns);
  EXPECT_TRUE(read.sheet.cutRows);
}

TEST(XlsxReader, TakesColumnWidthsInCharacters) {
  // Widths are cut to whole characters and held within 1 to 75: 15.7109375 gives 15, 0.5 gives 1
  // and 500 gives 75. The range up to 16384 must stop at the sheet's last column.
  const OfficeReadResult read =
      readRows("",
               "<cols><col min=\"1\" max=\"3\" width=\"15.7109375\" customWidth=\"1\"/>"
               "<col min=\"5\" max=\"5\" width=\"0.5\"/><col min=\"6\" max=\"16384\" "
               "width=\"500\"/><col min=\"4\" max=\"4\" width=\"x\"/></cols>");
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  // Indexed by column number from 1, so element 0 is unused. Column 4 stays 0 because its width
  // "x" is not a number.
  std::array<int, kSheetColumns + 1> widths{};
  widths[1] = widths[2] = widths[3] = 15;
  widths[5] = 1;
  for (int col = 6; col <= kSheetColumns; ++col)
    widths[static_cast<size_t>(col)] = 75;
  EXPECT_EQ(read.sheet.widths, widths);
}

TEST(XlsxReader, NamesEverySheetAndReadsTheFirst) {
  const OfficeReadResult read = readXlsx(
      xlsxOf(xlsxSheetOf("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"), "", {"Vendas", "Custos"}));
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  EXPECT_EQ(read.sheet.sheetNames, (std::vector<std::string>{"Vendas", "Custos"}));
  // Counts from 0, as an index into sheetNames.
  EXPECT_EQ(read.sheet.sheetRead, 0u);
  EXPECT_EQ(read.sheet.cells.size(), 1u);
}

// Builds in memory a zip whose single entry, the root relationships, is AES-encrypted, which is a
// different case from the OLE container of a password-protected workbook.
std::string encryptedEntryZip() {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive gives up its reference to the buffer. This extra one keeps the buffer
  // alive so the finished bytes can be read, and the zip_source_free below releases it.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  // libzip does not copy this data and reads it only when the archive is closed, so it has to stay
  // valid until then.
  static const char kRels[] = "<Relationships/>";
  const zip_int64_t index = zip_file_add(archive, "_rels/.rels",
                                         zip_source_buffer(archive, kRels, sizeof kRels - 1, 0), 0);
  zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "senha");
  // The archive is written into the buffer here; its size is not known before this call.
  zip_close(archive);
  zip_stat_t stat;
  zip_source_stat(buffer, &stat);
  std::string bytes(stat.size, '\0');
  zip_source_open(buffer);
  zip_source_read(buffer, bytes.data(), stat.size);
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

TEST(XlsxReader, RefusesHostileAndForeignFiles) {
  const std::string valid = xlsxOf(xlsxSheetOf("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
  const std::string ole = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(500, '\0');
  // The length is given because the literal contains zero bytes, at the first of which the string
  // would otherwise end.
  const std::string encryptedOle =
      ole + std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
  std::string manyStrings =
      R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
  // Eleven strings, one more than the limit of 10 set below.
  for (int i = 0; i < 11; ++i)
    manyStrings += "<si><t>t</t></si>";
  manyStrings += "</sst>";
  std::string deep;
  for (int i = 0; i < 300; ++i)
    deep += "<x>";
  // Tight limits for the bomb and strings cases. The bomb's sheet holds 8 << 20 = 8388608 blanks,
  // well above the 1 << 20 = 1048576 of ratioCheckBytes, and such a run of one character packs far
  // tighter than 20 to 1.
  OfficeLimits small;
  small.maxSharedStrings = 10;
  small.ratioCheckBytes = 1 << 20;
  small.maxRatio = 20;
  // Each case has its own limits, with {} for the defaults. The statuses separate a file of
  // another kind (kNotOffice) from a broken workbook (kDamaged): the ods case is a sound zip
  // without root relationships, while the cut one still begins like a zip but has lost its end.
  const struct {
    const char* what;
    std::string bytes;
    OfficeReadStatus status;
    OfficeLimits limits;
  } kCases[] = {
      {"text", "hello, world", OfficeReadStatus::kNotOffice, {}},
      {"old binary sheet", ole, OfficeReadStatus::kNotOffice, {}},
      {"password", encryptedOle, OfficeReadStatus::kEncrypted, {}},
      {"encrypted part", encryptedEntryZip(), OfficeReadStatus::kEncrypted, {}},
      {"ods",
       testing::zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}),
       OfficeReadStatus::kNotOffice,
       {}},
      {"cut short", valid.substr(0, valid.size() / 2), OfficeReadStatus::kDamaged, {}},
      {"malformed",
       xlsxOf(xlsxSheetOf("<row r=\"1\"><c r=\"A1\"><v>1</c></row>")),
       OfficeReadStatus::kDamaged,
       {}},
      {"entities",
       xlsxOf("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaa\">"
              "<!ENTITY b \"&a;&a;&a;&a;\">]>" +
              xlsxSheetOf("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&b;</v></c></row>")),
       OfficeReadStatus::kDamaged,
       {}},
      {"nesting", xlsxOf(xlsxSheetOf(deep)), OfficeReadStatus::kDamaged, {}},
      {"rows out of order",
       xlsxOf(xlsxSheetOf("<row r=\"5\"><c r=\"A5\"><v>1</v></c></row><row r=\"2\"></row>")),
       OfficeReadStatus::kDamaged,
       {}},
      {"cell of another row",
       xlsxOf(xlsxSheetOf("<row r=\"5\"><c r=\"A6\"><v>1</v></c></row>")),
       OfficeReadStatus::kDamaged,
       {}},
      {"bomb", xlsxOf(xlsxSheetOf(std::string(8 << 20, ' '))), OfficeReadStatus::kTooLarge, small},
      {"strings", xlsxOf(xlsxSheetOf(""), manyStrings), OfficeReadStatus::kTooLarge, small},
      {"part", valid, OfficeReadStatus::kTooLarge,
       [] {
         OfficeLimits l;
         // The file as a whole is within its limit here; it is a part inside the zip that exceeds
         // 100 bytes.
         l.maxPartBytes = 100;
         return l;
       }()},
      {"file", valid, OfficeReadStatus::kTooLarge,
       [] {
         OfficeLimits l;
         // Refused on the size of the input alone, before the zip is opened.
         l.maxFileBytes = 100;
         return l;
       }()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const OfficeReadResult read = readXlsx(c.bytes, c.limits);
    EXPECT_EQ(read.status, c.status) << read.detail;
    // Holds also where good cells come before the fault, as in the case with row 5 followed by row
    // 2: a failed reading returns none of them.
    EXPECT_TRUE(read.sheet.cells.empty());
  }
}

}  // namespace
}  // namespace celunova
