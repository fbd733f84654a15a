// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ods_content_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "files/ods_reader.h"
#include "files/office_text.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Turns the stream of XML events from the content part into plain cells, widths and table names in
// the caller's OfficeSheet. Column styles are collected first by name, so that the first table's
// columns can look up their widths. A cell is built up between its start and end tags, copied into
// the current row once per column repetition, and the row is copied into the sheet once per row
// repetition when it ends. Cursors hold the last row and column passed, so the next position is
// one more. Later tables add just their names.
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view kCalcExt =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";
// More repeated spaces than a cell can show are not worth expanding.
constexpr long long kMaxSpaces = 1000;

// A repetition count: at least 1, and never more than the office sheet has.
long long repeatCount(std::string_view text) {
  long long n = 1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Empty text, zero and negative counts all fall back to a single occurrence.
  if (ec != std::errc() || n < 1) return 1;
  return std::min<long long>(n, kMaxOfficeRow);
}

bool parseNumber(std::string_view text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses a number with anything after it, such as "12abc"; the finite check is
  // needed because from_chars also accepts "inf" and "nan".
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// "2004-03-05" or "2004-03-05T10:30:00" as our date text "05/03/2004".
bool dateText(std::string_view value, std::string& out) {
  // The length test must come first, as the lines below index up to position 9.
  if (value.size() < 10 || value[4] != '-' || value[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (value[i] < '0' || value[i] > '9') return false;
  }
  out = std::string(value.substr(8, 2)) + "/" + std::string(value.substr(5, 2)) + "/" +
        std::string(value.substr(0, 4));
  return true;
}

}  // namespace

OdsContentHandler::OdsContentHandler(const OfficeLimits& limits, OfficeSheet& sheet)
    : limits_(limits), sheet_(sheet) {}

bool OdsContentHandler::startElement(const XmlName& name, const XmlAttributes& a) {
  // Depth counting lets nested elements pass until the skipped one closes: its own start sets 1,
  // inner starts and ends cancel out, and its end tag brings the count back to 0.
  if (skipDepth_ > 0) {
    ++skipDepth_;
    return true;
  }
  if (name.uri == kText && inCell_) {
    if (name.local == "p") {
      // The line break goes before the second and later paragraphs, so the text gets none at its
      // end.
      if (paragraphs_++ > 0) appendText("\n");
    } else if (name.local == "s") {
      const long long spaces = std::min(repeatCount(a.get(kText, "c")), kMaxSpaces);
      appendText(std::string(static_cast<size_t>(spaces), ' '));
    } else if (name.local == "tab") {
      appendText("\t");
    } else if (name.local == "line-break") {
      appendText("\n");
    }
    return true;
  }
  if (name.is(kOffice, "annotation")) {
    skipDepth_ = 1;
  } else if (name.is(kOffice, "spreadsheet")) {
    spreadsheet_ = true;
  } else if (name.uri == kStyle) {
    columnStyle(name, a);
  } else if (name.is(kTable, "table")) {
    sheet_.sheetNames.push_back(utf8ToCp1252(a.get(kTable, "name")));
    // The counter goes up for each table, so this holds for the first one alone and later tables'
    // rows and cells are ignored.
    inFirstTable_ = tables_++ == 0;
  } else if (inFirstTable_ && name.uri == kTable) {
    if (name.local == "table-column") {
      column(a);
    } else if (name.local == "table-row") {
      startRow(a);
    } else if (name.local == "table-cell") {
      startCell(a);
    } else if (name.local == "covered-table-cell") {
      // A covered cell stores nothing but still takes up its columns; without this step the cells
      // after a merged area would shift left.
      column_ += static_cast<int>(std::min<long long>(
          repeatCount(a.get(kTable, "number-columns-repeated")), kMaxOfficeColumn));
      skipDepth_ = 1;
    }
  }
  return true;
}

bool OdsContentHandler::endElement(const XmlName& name) {
  if (skipDepth_ > 0) {
    --skipDepth_;
    return true;
  }
  if (name.uri != kTable || !inFirstTable_) return true;
  if (name.local == "table-cell") {
    endCell();
  } else if (name.local == "table-row") {
    endRow();
  } else if (name.local == "table") {
    inFirstTable_ = false;
  }
  return true;
}

bool OdsContentHandler::text(std::string_view piece) {
  // Text ahead of a cell's first paragraph, such as indentation between tags, isn't content.
  if (inCell_ && skipDepth_ == 0 && paragraphs_ > 0) appendText(piece);
  return true;
}

void OdsContentHandler::appendText(std::string_view piece) {
  // The size is tested before adding, so the last piece may pass the limit; endCell makes the
  // exact cut.
  if (cellText_.size() < limits_.maxCellTextBytes) cellText_.append(piece);
}

void OdsContentHandler::columnStyle(const XmlName& name, const XmlAttributes& a) {
  if (name.local == "style") {
    // A style of another family clears the name, so that properties found inside it aren't stored
    // under the previous column style.
    styleName_ = a.get(kStyle, "family") == "table-column" ? a.get(kStyle, "name") : "";
  } else if (name.local == "table-column-properties" && !styleName_.empty()) {
    const std::string_view width = a.get(kStyle, "column-width");
    if (!width.empty()) columnWidths_[styleName_] = widthFromOdfLength(width);
  }
}

void OdsContentHandler::column(const XmlAttributes& a) {
  const long long repeat = repeatCount(a.get(kTable, "number-columns-repeated"));
  const auto width = columnWidths_.find(std::string(a.get(kTable, "style-name")));
  // With the cursor at 2 and a repeat of 3, columns 3 to 5 get the width. The bound at
  // kSheetColumns keeps a long filler repeat from writing past our sheet.
  for (long long col = columnCursor_ + 1;
       col <= std::min<long long>(columnCursor_ + repeat, kSheetColumns); ++col) {
    if (width != columnWidths_.end()) sheet_.widths[static_cast<size_t>(col)] = width->second;
  }
  columnCursor_ = std::min<long long>(columnCursor_ + repeat, kMaxOfficeColumn);
}

void OdsContentHandler::startRow(const XmlAttributes& a) {
  rowRepeat_ = repeatCount(a.get(kTable, "number-rows-repeated"));
  column_ = 0;
  rowCells_.clear();
}

void OdsContentHandler::endRow() {
  // A row without stored cells skips the loop and merely moves the cursor, so a huge run of empty
  // rows costs nothing and isn't reported as cut.
  for (long long i = 0; i < rowRepeat_ && !rowCells_.empty(); ++i) {
    const long long row = rowCursor_ + 1 + i;
    if (row > kSheetRows) {
      sheet_.cutRows = true;
      break;
    }
    const bool last = i + 1 == rowRepeat_;
    for (OfficeCell& cell : rowCells_) {
      cell.row = static_cast<int>(row);
      // Earlier repetitions need the cells again and copy them; the last one may move them out, as
      // startRow clears the list before its next use.
      sheet_.cells.push_back(last ? std::move(cell) : cell);
    }
  }
  rowCursor_ = std::min<long long>(rowCursor_ + rowRepeat_, kMaxOfficeRow);
}

void OdsContentHandler::startCell(const XmlAttributes& a) {
  cellRepeat_ = repeatCount(a.get(kTable, "number-columns-repeated"));
  valueType_ = a.get(kOffice, "value-type");
  cell_ = OfficeCell{};
  const std::string_view formula = a.get(kTable, "formula");
  cell_.unreadableFormula = formula.size() > limits_.maxFormulaBytes;
  // An overlong formula is flagged and not converted, yet still marks the cell as having a value
  // below, so the cell is kept.
  if (!cell_.unreadableFormula) cell_.formula = utf8ToCp1252(formula);
  cellText_.clear();
  textKnown_ = false;
  paragraphs_ = 0;
  inCell_ = true;
  cellHasValue_ = !valueType_.empty() || !formula.empty();
  if (valueType_ == "float" || valueType_ == "percentage" || valueType_ == "currency") {
    cell_.kind = OfficeValueKind::kNumber;
    if (!parseNumber(a.get(kOffice, "value"), cell_.number)) cell_.number = 0;
  } else if (valueType_ == "boolean") {
    cell_.kind = OfficeValueKind::kBoolean;
    cell_.number = a.get(kOffice, "boolean-value") == "true" ? 1 : 0;
  } else if (valueType_ == "date" && dateText(a.get(kOffice, "date-value"), cell_.text)) {
    textKnown_ = true;
  } else if (a.get(kCalcExt, "value-type") == "error") {
    cell_.kind = OfficeValueKind::kError;
  } else if (valueType_ == "string" && !a.get(kOffice, "string-value").empty()) {
    std::string value(a.get(kOffice, "string-value"));
    cutUtf8(value, limits_.maxCellTextBytes);
    cell_.text = utf8ToCp1252(value);
    textKnown_ = true;
  } else if (valueType_.empty()) {
    // A formula without a stored result also lands here. As a number, it doesn't take its
    // paragraphs as text in endCell.
    cell_.kind = OfficeValueKind::kNumber;
  }
}

void OdsContentHandler::endCell() {
  inCell_ = false;
  const bool textual =
      cell_.kind == OfficeValueKind::kText || cell_.kind == OfficeValueKind::kError;
  // Text taken from an attribute wins over the displayed paragraphs.
  if (textual && !textKnown_) {
    cutUtf8(cellText_, limits_.maxCellTextBytes);
    cell_.text = utf8ToCp1252(cellText_);
  }
  const int first = column_ + 1;
  // The column moves on before the empty-cell return, so gaps keep later cells in place. From
  // column 2 with a repeat of 3, first is 3 and the new column is 5.
  column_ = static_cast<int>(std::min<long long>(column_ + cellRepeat_, kMaxOfficeColumn));
  if (!cellHasValue_) return;
  // This catches rows that begin beyond the sheet; endRow handles a repeated row that crosses its
  // end. Coming after the empty-cell return, neither this flag nor cutColumns is set by blank
  // filler.
  if (rowCursor_ >= kSheetRows) {
    sheet_.cutRows = true;
    return;
  }
  if (column_ > kSheetColumns) sheet_.cutColumns = true;
  for (int col = first; col <= std::min(column_, kSheetColumns); ++col) {
    cell_.col = col;
    rowCells_.push_back(cell_);
  }
}

}  // namespace celunova
