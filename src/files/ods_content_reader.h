// SPDX-License-Identifier: GPL-3.0-or-later
// The handler of an ODS file's content part: the column styles, the names of
// the tables, and the first table's columns, rows and cells as plain values.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "files/office_limits.h"
#include "files/office_sheet.h"
#include "files/xml_reader.h"

namespace celunova {

class OdsContentHandler : public XmlHandler {
 public:
  OdsContentHandler(const OfficeLimits& limits, OfficeSheet& sheet);

  bool startElement(const XmlName& name, const XmlAttributes& attributes) override;
  bool endElement(const XmlName& name) override;
  bool text(std::string_view piece) override;

  bool isSpreadsheet() const { return spreadsheet_; }

 private:
  void columnStyle(const XmlName& name, const XmlAttributes& a);
  void column(const XmlAttributes& a);
  void startRow(const XmlAttributes& a);
  void endRow();
  void startCell(const XmlAttributes& a);
  void endCell();
  void appendText(std::string_view piece);

  const OfficeLimits& limits_;
  OfficeSheet& sheet_;
  bool spreadsheet_ = false;
  int tables_ = 0;
  bool inFirstTable_ = false;
  std::string styleName_;
  std::map<std::string, int> columnWidths_;
  long long columnCursor_ = 0;
  long long rowCursor_ = 0;
  long long rowRepeat_ = 1;
  long long cellRepeat_ = 1;
  int column_ = 0;
  std::vector<OfficeCell> rowCells_;
  bool inCell_ = false;
  bool cellHasValue_ = false;
  OfficeCell cell_;
  std::string cellText_;  // UTF-8
  std::string valueType_;
  bool textKnown_ = false;  // from an attribute, not from the paragraphs
  int paragraphs_ = 0;
  int skipDepth_ = 0;  // inside an annotation or a covered cell
};

}  // namespace celunova
