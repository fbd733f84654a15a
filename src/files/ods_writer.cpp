// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ods_writer.h"

#include <charconv>
#include <map>

#include "files/ods_reader.h"
#include "files/office_names.h"
#include "files/xml_writing.h"
#include "files/zip_writer.h"

namespace celunova {
namespace {

// Builds the package in memory, one string for each part, and lets ZipWriter join them. The
// content part is made in two steps: contentFrame prints everything around the rows, split at a
// marker, and content then appends the rows between head and tail one by one, so the sheet is not
// held as one big XML tree. The cells must arrive sorted by row and then by column, because gaps
// are worked out from the previous cell alone.
constexpr const char* kMimeType = "application/vnd.oasis.opendocument.spreadsheet";
// The text of the comment node that holds the place of the rows. The node and the call of
// printFrame must use the same text, or the frame has no place to split.
constexpr const char* kRowsMarker = "rows";

// Without a format, to_chars gives the shortest text that reads back to the same double, with a
// point whatever the locale: 0.1 gives "0.1". That takes at most 24 characters, so the buffer
// cannot run out.
std::string numberText(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::string manifest() {
  pugi::xml_document doc;
  declare(doc);
  pugi::xml_node m = doc.append_child("manifest:manifest");
  m.append_attribute("xmlns:manifest") = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
  m.append_attribute("manifest:version") = "1.2";
  // This list has to agree with the parts that writeOds adds. The entry "/" stands for the package
  // itself and carries the same type as the mimetype part.
  const struct {
    const char* path;
    const char* type;
  } kEntries[] = {{"/", kMimeType}, {"content.xml", "text/xml"}, {"styles.xml", "text/xml"}};
  for (const auto& e : kEntries) {
    pugi::xml_node entry = m.append_child("manifest:file-entry");
    entry.append_attribute("manifest:full-path") = e.path;
    entry.append_attribute("manifest:media-type") = e.type;
  }
  return printDocument(doc);
}

// The cells' font is the one our XLSX files name (Calibri, 11 points), so
// that a program measures our columns alike in both formats.
std::string styles() {
  pugi::xml_document doc;
  declare(doc);
  pugi::xml_node root = doc.append_child("office:document-styles");
  root.append_attribute("xmlns:office") = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
  root.append_attribute("xmlns:style") = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
  root.append_attribute("xmlns:fo") = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
  root.append_attribute("xmlns:svg") = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
  root.append_attribute("office:version") = "1.2";
  pugi::xml_node face = root.append_child("office:font-face-decls").append_child("style:font-face");
  face.append_attribute("style:name") = "Calibri";
  face.append_attribute("svg:font-family") = "Calibri";
  // A default style for the family reaches cells that name no style, and the cells written here
  // name none.
  pugi::xml_node cells = root.append_child("office:styles").append_child("style:default-style");
  cells.append_attribute("style:family") = "table-cell";
  pugi::xml_node text = cells.append_child("style:text-properties");
  text.append_attribute("style:font-name") = "Calibri";
  text.append_attribute("fo:font-size") = "11pt";
  return printDocument(doc);
}

// The column styles, one for each width in use: "co" and the width.
std::string styleName(int width) {
  return "co" + std::to_string(width);
}

XmlFrame contentFrame(const OfficeSheet& sheet) {
  pugi::xml_document doc;
  declare(doc);
  pugi::xml_node content = doc.append_child("office:document-content");
  const struct {
    const char* prefix;
    const char* uri;
  } kNamespaces[] = {
      {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
      {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
      {"xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
      {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
      {"xmlns:of", "urn:oasis:names:tc:opendocument:xmlns:of:1.2"},
  };
  for (const auto& n : kNamespaces)
    content.append_attribute(n.prefix) = n.uri;
  content.append_attribute("office:version") = "1.2";
  pugi::xml_node styles = content.append_child("office:automatic-styles");
  std::map<int, bool> written;
  for (int col = 1; col <= kSheetColumns; ++col) {
    const int width = sheet.widths[static_cast<size_t>(col)];
    // The width is tested first, so 0 never enters the map. Looking up a new width inserts it as
    // false, which lets its first column through: widths 15, 15 and 40 give the two styles co15
    // and co40.
    if (width <= 0 || written[width]) continue;
    written[width] = true;
    pugi::xml_node style = styles.append_child("style:style");
    style.append_attribute("style:name") = styleName(width).c_str();
    style.append_attribute("style:family") = "table-column";
    style.append_child("style:table-column-properties").append_attribute("style:column-width") =
        odfColumnWidth(width).c_str();
  }
  pugi::xml_node table = content.append_child("office:body")
                             .append_child("office:spreadsheet")
                             .append_child("table:table");
  // Only the first name is used, because the file gets a single table; with no names at all
  // officeSheetName is given an empty string.
  const std::string name = officeSheetName(sheet.sheetNames.empty() ? "" : sheet.sheetNames[0]);
  table.append_attribute("table:name") = xmlText(name).c_str();
  // Columns without a width get an element too, since a column is known only by its position:
  // leaving one out would shift the widths after it.
  for (int col = 1; col <= kSheetColumns; ++col) {
    pugi::xml_node column = table.append_child("table:table-column");
    const int width = sheet.widths[static_cast<size_t>(col)];
    if (width > 0) column.append_attribute("table:style-name") = styleName(width).c_str();
  }
  // Must be the table's last child, after the columns, because the rows go exactly here.
  table.append_child(pugi::node_comment).set_value(kRowsMarker);
  return printFrame(doc, kRowsMarker);
}

// Rows or cells that hold nothing, written once.
void emptyRows(std::string& out, int count) {
  pugi::xml_document doc;
  pugi::xml_node row = doc.append_child("table:table-row");
  if (count > 1) row.append_attribute("table:number-rows-repeated") = count;
  // A row has to contain at least one cell, even when it stands for nothing.
  row.append_child("table:table-cell");
  appendElement(out, row);
}

void emptyCells(pugi::xml_node row, int count) {
  pugi::xml_node n = row.append_child("table:table-cell");
  if (count > 1) n.append_attribute("table:number-columns-repeated") = count;
}

// A paragraph keeps every blank: ODF folds runs of blanks, so all but the
// first blank after a character are written as <text:s/>.
void paragraph(pugi::xml_node cell, const std::string& utf8) {
  pugi::xml_node p = cell.append_child("text:p");
  std::string run;
  // Going byte by byte is enough for UTF-8, since the byte of a blank never occurs inside a longer
  // character.
  for (size_t i = 0; i < utf8.size();) {
    if (utf8[i] != ' ') {
      run += utf8[i++];
      continue;
    }
    unsigned spaces = 0;
    for (; i < utf8.size() && utf8[i] == ' '; ++i)
      ++spaces;
    // After text, one blank may stay in the text itself: "a   b" gives "a ", then text:s with a
    // count of 2, then "b". At the start of the paragraph the run is empty and all the blanks go
    // into text:s, because leading blanks would be dropped.
    if (!run.empty()) {
      run += ' ';
      --spaces;
    }
    // A single blank between words needs no element, so the run simply goes on.
    if (spaces == 0) continue;
    if (!run.empty()) p.append_child(pugi::node_pcdata).set_value(run.c_str());
    run.clear();
    pugi::xml_node s = p.append_child("text:s");
    if (spaces > 1) s.append_attribute("text:c") = spaces;
  }
  if (!run.empty()) p.append_child(pugi::node_pcdata).set_value(run.c_str());
}

void cell(pugi::xml_node row, const OfficeCell& c) {
  pugi::xml_node n = row.append_child("table:table-cell");
  if (!c.formula.empty()) n.append_attribute("table:formula") = xmlText(c.formula).c_str();
  switch (c.kind) {
    case OfficeValueKind::kNumber:
      n.append_attribute("office:value-type") = "float";
      n.append_attribute("office:value") = numberText(c.number).c_str();
      return;
    case OfficeValueKind::kBoolean:
      n.append_attribute("office:value-type") = "boolean";
      n.append_attribute("office:boolean-value") = c.number != 0 ? "true" : "false";
      return;
    case OfficeValueKind::kText:
    case OfficeValueKind::kError:
      n.append_attribute("office:value-type") = "string";
      paragraph(n, xmlText(c.text));
      return;
  }
}

std::string content(const OfficeSheet& sheet) {
  const XmlFrame frame = contentFrame(sheet);
  std::string out = frame.head;
  pugi::xml_document rowDoc;
  int lastRow = 0;
  // The outer loop does not move i; the inner one does, and it takes at least the cell that gave
  // rowNumber, so the loop ends.
  for (size_t i = 0; i < sheet.cells.size();) {
    const int rowNumber = sheet.cells[i].row;
    // After row 1, a cell in row 4 gives 4 - 1 - 1 = 2 empty rows. Cells out of order would give
    // no gap and land in the wrong row.
    if (rowNumber > lastRow + 1) emptyRows(out, rowNumber - lastRow - 1);
    // Drops the previous row's nodes, which keeps the memory down to one row.
    rowDoc.reset();
    pugi::xml_node row = rowDoc.append_child("table:table-row");
    int lastCol = 0;
    for (; i < sheet.cells.size() && sheet.cells[i].row == rowNumber; ++i) {
      const OfficeCell& c = sheet.cells[i];
      if (c.col > lastCol + 1) emptyCells(row, c.col - lastCol - 1);
      cell(row, c);
      lastCol = c.col;
    }
    appendElement(out, row);
    lastRow = rowNumber;
  }
  // A table holds at least one row.
  if (lastRow == 0) emptyRows(out, 1);
  out += frame.tail;
  return out;
}

}  // namespace

bool writeOds(const OfficeSheet& sheet, std::string& bytes, std::string& error) {
  ZipWriter zip;
  // The mimetype goes first and uncompressed, as ODF asks, so that programs can tell the file type
  // from its first bytes. The chain stops at the first part that fails.
  const bool added = zip.add("mimetype", kMimeType, ZipCompression::kStore) &&
                     zip.add("content.xml", content(sheet), ZipCompression::kDeflate) &&
                     zip.add("styles.xml", styles(), ZipCompression::kDeflate) &&
                     zip.add("META-INF/manifest.xml", manifest(), ZipCompression::kDeflate);
  // finish stands on the left so that it runs even after a failed add; the result is still false
  // then, whatever finish returns.
  return zip.finish(bytes, error) && added;
}

}  // namespace celunova
