// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ods_reader.h"

#include <gtest/gtest.h>

#include "files/ods_writer.h"
#include "files/office_test_support.h"

namespace celunova {
namespace {

using testing::numberCell;
using testing::textCell;
using testing::zipOf;

// Checks readOds against packages built in memory. The fragments a test supplies pass through
// contentOf, which wraps them in a content document, and odsOf, which zips that behind the
// mimetype entry; readTable joins both steps for a single table. The round-trip test takes its
// bytes from writeOds instead, so it holds writer and reader to the same rules. Tests that expect
// a good file assert the status before they look at the sheet, and expectSameCells does the
// comparing of cell lists.
constexpr const char* kMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// The fragments are pasted in as they are, with no escaping, so a caller must escape its own text.
// This is also what lets the malformed case pass a table that is left open. A fragment may use
// only the prefixes declared here.
std::string contentOf(const std::string& tables, const std::string& styles = "") {
  return R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
         R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
         R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
         R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
         R"(xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0">)"
         "<office:automatic-styles>" +
         styles + "</office:automatic-styles><office:body><office:spreadsheet>" + tables +
         "</office:spreadsheet></office:body></office:document-content>";
}

// Takes the whole content document and not just a table, so that a test can put something before
// the root element, as the entities case does with its DOCTYPE.
std::string odsOf(const std::string& content) {
  return zipOf({{"mimetype", kMimeType}, {"content.xml", content}});
}

// The columns come second in the parameters but are placed before the rows, where ODF expects
// them.
OfficeReadResult readTable(const std::string& rows, const std::string& columns = "",
                           const std::string& styles = "") {
  return readOds(odsOf(
      contentOf("<table:table table:name=\"Folha\">" + columns + rows + "</table:table>", styles)));
}

// The size is asserted because the loop indexes both lists: a shorter result would be read past
// its end. A failed ASSERT leaves only this helper, and the calling test goes on. Numbers are
// compared exactly, so 0.1 must come back as the very same double.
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
  }
}

TEST(OdsReader, ReadsBackWhatTheWriterWrote) {
  OfficeSheet sheet;
  sheet.dialect = FormulaDialect::kOdf;
  // The literal is split after the escape because the "a" that follows is a hex digit and would be
  // read as part of it.
  sheet.sheetNames = {
      "Or\xE7"
      "amento"};
  // Columns 1 and 2 share one written style, co15, and column 7 gets co40. The columns left at 0
  // must come back as 0.
  sheet.widths[1] = 15;
  sheet.widths[2] = 15;
  sheet.widths[7] = 40;
  OfficeCell boolean = numberCell(3, 1, 0);
  boolean.kind = OfficeValueKind::kBoolean;
  // The gaps matter as much as the cells: column 4 is written as one empty cell, rows 2 and 3 as
  // one row repeated twice, and rows 5 to 49999 as one row repeated 49995 times. The first text
  // has blanks at its start, middle and end, which plain XML text would lose. The cells stand in
  // row and column order, as the writer needs.
  sheet.cells = {
      textCell(1, 1, "  dois  espa\xE7os  "),
      numberCell(2, 1, 0.1),
      boolean,
      numberCell(5, 1, 25, "of:=[.B1]*2"),
      textCell(1, 4, "05/03/2004", "of:=TEXT(TODAY();\"dd/mm/yyyy\")"),
      textCell(26, 50000, "<&>\""),
  };
  std::string bytes;
  std::string why;
  ASSERT_TRUE(writeOds(sheet, bytes, why)) << why;
  const OfficeReadResult read = readOds(bytes);
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  EXPECT_EQ(read.sheet.sheetNames, sheet.sheetNames);
  EXPECT_EQ(read.sheet.widths, sheet.widths);
  expectSameCells(read.sheet.cells, sheet.cells);
}

// Where a cell has both a typed value and a shown text, the two differ on purpose, so the test
// tells which one was taken: 1.5 against "1,50", and "x" against "y".
TEST(OdsReader, ReadsEveryKindOfCellValue) {
  const OfficeReadResult read = readTable(
      "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1.5\">"
      "<text:p>1,50</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"string\"><text:p>um<text:s text:c=\"2\"/>"
      "<text:span>dois</text:span></text:p><text:p>tr\xC3\xAAs</text:p>"
      "<office:annotation><text:p>nota</text:p></office:annotation></table:table-cell>"
      "<table:table-cell office:value-type=\"date\" office:date-value=\"2004-03-05T10:00:00\">"
      "<text:p>5/3/04</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>"
      "<table:table-cell table:formula=\"of:=1/0\" office:value-type=\"string\" "
      "calcext:value-type=\"error\"><text:p>#DIV/0!</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"percentage\" office:value=\"0.25\"/>"
      "<table:covered-table-cell office:value-type=\"float\" office:value=\"9\"/>"
      "<table:table-cell table:formula=\"of:=[.A1]\" office:value-type=\"string\" "
      "office:string-value=\"x\"><text:p>y</text:p></table:table-cell>"
      "</table:table-row>");
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  OfficeCell boolean = numberCell(4, 1, 1);
  boolean.kind = OfficeValueKind::kBoolean;
  OfficeCell error = textCell(5, 1, "#DIV/0!", "of:=1/0");
  error.kind = OfficeValueKind::kError;
  // The second text joins its two paragraphs with a line break, turns text:s into two blanks and
  // leaves the annotation out. The date becomes a text with its time dropped. The covered cell
  // gives no value but still takes column 7, so the last cell lands in column 8.
  expectSameCells(read.sheet.cells, {numberCell(1, 1, 1.5), textCell(2, 1, "um  dois\ntr\xEAs"),
                                     textCell(3, 1, "05/03/2004"), boolean, error,
                                     numberCell(6, 1, 0.25), textCell(8, 1, "x", "of:=[.A1]")});
}

// The first two repeats fill rows 1 to 49998 (2 + 49996), so the next five rows would be 49999 to
// 50003 and only two of them fit. In those rows 25 empty cells lead to column 26, where only the
// first of three values fits.
TEST(OdsReader, ExpandsRepeatsAsFarAsTheSheetGoes) {
  const OfficeReadResult read = readTable(
      "<table:table-row table:number-rows-repeated=\"2\">"
      "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"float\" "
      "office:value=\"7\"/><table:table-cell table:number-columns-repeated=\"16000\"/>"
      "</table:table-row>"
      "<table:table-row table:number-rows-repeated=\"49996\"><table:table-cell/></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"5\"><table:table-cell "
      "table:number-columns-repeated=\"25\"/><table:table-cell "
      "table:number-columns-repeated=\"3\" office:value-type=\"float\" office:value=\"1\"/>"
      "</table:table-row>"
      "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell/>"
      "</table:table-row>");
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  expectSameCells(read.sheet.cells,
                  {numberCell(1, 1, 7), numberCell(2, 1, 7), numberCell(1, 2, 7),
                   numberCell(2, 2, 7), numberCell(26, 49999, 1), numberCell(26, 50000, 1)});
  // Values were lost on both axes, in columns 27 and 28 and in rows 50001 to 50003, and each loss
  // has its own flag.
  EXPECT_TRUE(read.sheet.cutColumns);
  EXPECT_TRUE(read.sheet.cutRows);
}

TEST(OdsReader, TakesColumnWidthsAndTableNames) {
  const std::string styles =
      "<style:style style:name=\"co1\" style:family=\"table-column\">"
      "<style:table-column-properties style:column-width=\"1.528in\"/></style:style>"
      "<style:style style:name=\"co2\" style:family=\"table-column\">"
      "<style:table-column-properties style:column-width=\"2.258cm\"/></style:style>"
      "<style:style style:name=\"ce1\" style:family=\"table-cell\">"
      "<style:table-column-properties style:column-width=\"9in\"/></style:style>";
  // Column 3 names ce1, which is a style for cells and not for columns, so its 9 inches must not
  // count. The 16000 repeats of co2 start at column 4 and have to stop at the sheet's last column.
  const OfficeReadResult read = readOds(odsOf(contentOf(
      "<table:table table:name=\"Um\"><table:table-column table:style-name=\"co1\" "
      "table:number-columns-repeated=\"2\"/><table:table-column table:style-name=\"ce1\"/>"
      "<table:table-column table:style-name=\"co2\" table:number-columns-repeated=\"16000\"/>"
      "<table:table-row><table:table-cell/></table:table-row></table:table>"
      "<table:table table:name=\"Dois\"><table:table-row><table:table-cell "
      "office:value-type=\"float\" office:value=\"1\"/></table:table-row></table:table>",
      styles)));
  ASSERT_EQ(read.status, OfficeReadStatus::kOk) << read.detail;
  // One slot more than there are columns, because columns count from 1 and slot 0 stays unused.
  std::array<int, kSheetColumns + 1> widths{};
  widths[1] = widths[2] = 15;
  for (int col = 4; col <= kSheetColumns; ++col)
    widths[static_cast<size_t>(col)] = 8;
  EXPECT_EQ(read.sheet.widths, widths);
  EXPECT_EQ(read.sheet.sheetNames, (std::vector<std::string>{"Um", "Dois"}));
  // The names of both tables are listed, but cells come from the first table alone: the 1 in
  // "Dois" must not appear.
  EXPECT_TRUE(read.sheet.cells.empty());
}

TEST(OdsReader, RefusesHostileAndForeignFiles) {
  const std::string manifestEncrypted =
      R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
      R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml">)"
      R"(<manifest:encryption-data manifest:checksum="x"/></manifest:file-entry>)"
      "</manifest:manifest>";
  // Lowered limits for the bomb case: 1 << 20 is 1 MiB, so its 8 MiB of blanks go well past
  // ratioCheckBytes without the test needing a huge file.
  OfficeLimits small;
  small.ratioCheckBytes = 1 << 20;
  small.maxRatio = 20;
  // A well-formed table, so that the entities and bomb cases can fail only for the DOCTYPE and for
  // the size.
  const std::string table =
      "<table:table table:name=\"F\"><table:table-row><table:table-cell/>"
      "</table:table-row></table:table>";
  // The bytes are a std::string, which carries its length, because zip data contains zero bytes
  // that would end a C string. In the password case the content is not XML at all, so the expected
  // kEncrypted shows that the manifest decides before the content is judged.
  const struct {
    const char* what;
    std::string bytes;
    OfficeReadStatus status;
    OfficeLimits limits;
  } kCases[] = {
      {"text", "hello", OfficeReadStatus::kNotOffice, {}},
      {"text document",
       zipOf({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<x/>"}}),
       OfficeReadStatus::kNotOffice,
       {}},
      {"xlsx", testing::xlsxOf(testing::xlsxSheetOf("")), OfficeReadStatus::kNotOffice, {}},
      {"password",
       zipOf({{"mimetype", kMimeType},
              {"META-INF/manifest.xml", manifestEncrypted},
              {"content.xml", "\x01\x02garbage"}}),
       OfficeReadStatus::kEncrypted,
       {}},
      {"malformed",
       odsOf(contentOf("<table:table table:name=\"F\"><table:table-row>")),
       OfficeReadStatus::kDamaged,
       {}},
      {"entities",
       odsOf("<!DOCTYPE x [<!ENTITY a \"b\">]>" + contentOf(table)),
       OfficeReadStatus::kDamaged,
       {}},
      {"bomb", odsOf(contentOf(table + std::string(8 << 20, ' '))), OfficeReadStatus::kTooLarge,
       small},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const OfficeReadResult read = readOds(c.bytes, c.limits);
    EXPECT_EQ(read.status, c.status) << read.detail;
    // A refused file must hand over no cells, not even those read before the fault was found.
    EXPECT_TRUE(read.sheet.cells.empty());
  }
}

}  // namespace
}  // namespace celunova
