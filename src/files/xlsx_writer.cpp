// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xlsx_writer.h"

#include <charconv>

#include "files/office_formula_writer.h"
#include "files/office_names.h"
#include "files/xlsx_sheet_reader.h"
#include "files/xml_writing.h"
#include "files/zip_writer.h"

namespace celunova {
namespace {

// Builds a six-part XLSX package in memory. Each small part has a function that fills a pugixml
// document and returns it printed; the worksheet is put together from a printed frame and one
// small document per row. writeXlsx calls them all and hands the results to the zip writer. The
// parts refer to each other by path and relationship id, so contentTypes, the two relationship
// functions, workbook and writeXlsx have to be changed together.
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kTypes = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr const char* kRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kContentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
// worksheetFrame places this text as a comment node and printFrame cuts the document at it, so
// both must be given the same text.
constexpr const char* kRowsMarker = "rows";

// Without a precision, std::to_chars gives the shortest text that reads back as the same double,
// and it ignores the locale: 0.1 gives 0.1 with a point everywhere. The longest finite case, such
// as -1.7976931348623157e+308, takes 24 characters, so the buffer holds it.
std::string numberText(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

void relationship(pugi::xml_node parent, const char* id, const std::string& type,
                  const char* target) {
  pugi::xml_node r = parent.append_child("Relationship");
  r.append_attribute("Id") = id;
  r.append_attribute("Type") = type.c_str();
  r.append_attribute("Target") = target;
}

std::string contentTypes() {
  pugi::xml_document doc;
  declare(doc);
  pugi::xml_node types = doc.append_child("Types");
  types.append_attribute("xmlns") = kTypes;
  const struct {
    const char* extension;
    const char* type;
  } kDefaults[] = {{"rels", "application/vnd.openxmlformats-package.relationships+xml"},
                   {"xml", "application/xml"}};
  for (const auto& d : kDefaults) {
    pugi::xml_node n = types.append_child("Default");
    n.append_attribute("Extension") = d.extension;
    n.append_attribute("ContentType") = d.type;
  }
  // An Override wins over the Default for its extension; without it these parts would count as
  // plain application/xml. Part names start with a slash here, while the zip entries in writeXlsx
  // do not.
  const struct {
    const char* part;
    const char* type;
  } kOverrides[] = {{"/xl/workbook.xml", "sheet.main+xml"},
                    {"/xl/worksheets/sheet1.xml", "worksheet+xml"},
                    {"/xl/styles.xml", "styles+xml"}};
  for (const auto& o : kOverrides) {
    pugi::xml_node n = types.append_child("Override");
    n.append_attribute("PartName") = o.part;
    n.append_attribute("ContentType") = (std::string(kContentType) + o.type).c_str();
  }
  return printDocument(doc);
}

std::string packageRelationships() {
  pugi::xml_document doc;
  declare(doc);
  pugi::xml_node rels = doc.append_child("Relationships");
  rels.append_attribute("xmlns") = kPackageRelationships;
  relationship(rels, "rId1", std::string(kRelationshipType) + "officeDocument", "xl/workbook.xml");
  return printDocument(doc);
}

std::string workbookRelationships() {
  pugi::xml_document doc;
  declare(doc);
  pugi::xml_node rels = doc.append_child("Relationships");
  rels.append_attribute("xmlns") = kPackageRelationships;
  // The workbook's sheet element names this rId1 in its r:id, so the two must agree. Targets count
  // from the folder of the owning part, here xl/, so styles.xml means xl/styles.xml.
  relationship(rels, "rId1", std::string(kRelationshipType) + "worksheet", "worksheets/sheet1.xml");
  relationship(rels, "rId2", std::string(kRelationshipType) + "styles", "styles.xml");
  return printDocument(doc);
}

std::string workbook(const OfficeSheet& sheet) {
  pugi::xml_document doc;
  declare(doc);
  pugi::xml_node book = doc.append_child("workbook");
  book.append_attribute("xmlns") = kMain;
  book.append_attribute("xmlns:r") = kRelationships;
  pugi::xml_node s = book.append_child("sheets").append_child("sheet");
  // Only the first name is used; without any, officeSheetName gets an empty string to work from.
  const std::string name = officeSheetName(sheet.sheetNames.empty() ? "" : sheet.sheetNames[0]);
  s.append_attribute("name") = xmlText(name).c_str();
  s.append_attribute("sheetId") = 1;
  s.append_attribute("r:id") = "rId1";
  book.append_child("calcPr").append_attribute("fullCalcOnLoad") = 1;
  return printDocument(doc);
}

// The least a stylesheet must hold: one font, the two fills every file
// has, one border, one format.
std::string styles() {
  pugi::xml_document doc;
  declare(doc);
  pugi::xml_node sheet = doc.append_child("styleSheet");
  sheet.append_attribute("xmlns") = kMain;
  pugi::xml_node fonts = sheet.append_child("fonts");
  fonts.append_attribute("count") = 1;
  pugi::xml_node font = fonts.append_child("font");
  font.append_child("sz").append_attribute("val") = 11;
  font.append_child("name").append_attribute("val") = "Calibri";
  pugi::xml_node fills = sheet.append_child("fills");
  fills.append_attribute("count") = 2;
  for (const char* pattern : {"none", "gray125"})
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") =
        pattern;
  pugi::xml_node borders = sheet.append_child("borders");
  borders.append_attribute("count") = 1;
  pugi::xml_node border = borders.append_child("border");
  for (const char* side : {"left", "right", "top", "bottom", "diagonal"})
    border.append_child(side);
  // Each list holds one format with all its ids 0. Cells are written without a style index, which
  // means entry 0 of cellXfs; the Normal style below points with its xfId to entry 0 of
  // cellStyleXfs. Adding a format means raising the count as well.
  for (const char* list : {"cellStyleXfs", "cellXfs"}) {
    pugi::xml_node xfs = sheet.append_child(list);
    xfs.append_attribute("count") = 1;
    pugi::xml_node xf = xfs.append_child("xf");
    for (const char* field : {"numFmtId", "fontId", "fillId", "borderId"})
      xf.append_attribute(field) = 0;
  }
  pugi::xml_node cellStyles = sheet.append_child("cellStyles");
  cellStyles.append_attribute("count") = 1;
  pugi::xml_node normal = cellStyles.append_child("cellStyle");
  normal.append_attribute("name") = "Normal";
  normal.append_attribute("xfId") = 0;
  normal.append_attribute("builtinId") = 0;
  return printDocument(doc);
}

XmlFrame worksheetFrame(const OfficeSheet& sheet) {
  pugi::xml_document doc;
  declare(doc);
  pugi::xml_node worksheet = doc.append_child("worksheet");
  worksheet.append_attribute("xmlns") = kMain;
  pugi::xml_node cols = worksheet.append_child("cols");
  // Columns count from 1, so widths must have at least kSheetColumns + 1 entries; entry 0 is not
  // read. A width of 0 or less writes no col element, which leaves that column at the reading
  // program's default.
  for (int col = 1; col <= kSheetColumns; ++col) {
    const int width = sheet.widths[static_cast<size_t>(col)];
    if (width <= 0) continue;
    pugi::xml_node c = cols.append_child("col");
    c.append_attribute("min") = col;
    c.append_attribute("max") = col;
    c.append_attribute("width") = ooxmlWidth(width);
    c.append_attribute("customWidth") = 1;
  }
  // The format wants at least one col inside cols, so an empty list is taken out again. It was
  // appended first because cols must stand before sheetData.
  if (!cols.first_child()) worksheet.remove_child(cols);
  worksheet.append_child("sheetData").append_child(pugi::node_comment).set_value(kRowsMarker);
  return printFrame(doc, kRowsMarker);
}

void text(pugi::xml_node parent, const std::string& utf8) {
  pugi::xml_node t = parent.append_child("t");
  // Without xml:space a reader may drop blanks at either end. Callers pass text through xmlText,
  // which has already turned tabs and line breaks into blanks, so testing for a blank covers those
  // too.
  if (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' ')) {
    t.append_attribute("xml:space") = "preserve";
  }
  t.text().set(utf8.c_str());
}

// The kind and the presence of a formula choose the form. Text without a formula becomes an inline
// string and returns early, as it has neither f nor v; the other cases set the type attribute, if
// one is needed, and go on to the shared end. A number gets no type, since that is the default.
void cell(pugi::xml_node row, const OfficeCell& c) {
  pugi::xml_node n = row.append_child("c");
  n.append_attribute("r") = (officeColumnName(c.col) + std::to_string(c.row)).c_str();
  const bool formula = !c.formula.empty();
  switch (c.kind) {
    case OfficeValueKind::kText:
      if (!formula) {
        n.append_attribute("t") = "inlineStr";
        text(n.append_child("is"), xmlText(c.text));
        return;
      }
      // The type str marks a string that is a formula's result, held directly in v.
      n.append_attribute("t") = "str";
      break;
    case OfficeValueKind::kBoolean:
      n.append_attribute("t") = "b";
      break;
    case OfficeValueKind::kError:
      n.append_attribute("t") = "e";
      break;
    case OfficeValueKind::kNumber:
      break;
  }
  if (formula) n.append_child("f").text().set(xmlText(c.formula).c_str());
  // An error's text comes from c.text as a string's does. A boolean takes the number path, so
  // c.number must hold 1 or 0 for it. The f element goes before v, the order the format sets.
  const bool textual = c.kind == OfficeValueKind::kText || c.kind == OfficeValueKind::kError;
  n.append_child("v").text().set(textual ? xmlText(c.text).c_str() : numberText(c.number).c_str());
}

// Each run of neighbouring cells with the same row number becomes one row element: rows 1, 1, 3
// give elements for 1 and 3, and nothing for 2. Cells go out in the order they are stored, so they
// must already be sorted by row and then by column; a row number that came back later would open a
// second element for the same row.
std::string worksheet(const OfficeSheet& sheet) {
  const XmlFrame frame = worksheetFrame(sheet);
  std::string out = frame.head;
  pugi::xml_document rowDoc;
  for (size_t i = 0; i < sheet.cells.size();) {
    const int rowNumber = sheet.cells[i].row;
    // Only the new row is printed below, so rows left in the document would not show in the output
    // but would pile up in memory.
    rowDoc.reset();
    pugi::xml_node row = rowDoc.append_child("row");
    row.append_attribute("r") = rowNumber;
    for (; i < sheet.cells.size() && sheet.cells[i].row == rowNumber; ++i)
      cell(row, sheet.cells[i]);
    appendElement(out, row);
  }
  out += frame.tail;
  return out;
}

}  // namespace

bool writeXlsx(const OfficeSheet& sheet, std::string& bytes, std::string& error) {
  ZipWriter zip;
  const bool added =
      zip.add("[Content_Types].xml", contentTypes(), ZipCompression::kDeflate) &&
      zip.add("_rels/.rels", packageRelationships(), ZipCompression::kDeflate) &&
      zip.add("xl/workbook.xml", workbook(sheet), ZipCompression::kDeflate) &&
      zip.add("xl/_rels/workbook.xml.rels", workbookRelationships(), ZipCompression::kDeflate) &&
      zip.add("xl/styles.xml", styles(), ZipCompression::kDeflate) &&
      zip.add("xl/worksheets/sheet1.xml", worksheet(sheet), ZipCompression::kDeflate);
  // The first failing add skips the remaining ones. finish stands before added so that it is
  // called even then and error is passed to it; the result is true only when both succeeded.
  return zip.finish(bytes, error) && added;
}

}  // namespace celunova
