// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a CSV file, record by record (docs/csv.md). A field that
// starts with a quote and whose closing quote stands right before a
// separator, a line end or the end of the file is quoted: it is read whole
// (separators and line breaks inside it included, "" as one quote). Every
// other field runs to the next separator or line end, quotes and all, as
// files without quoting always read.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

class CsvFields {
 public:
  CsvFields(std::string_view data, char separator) : data_(data), separator_(separator) {}

  // Starts the next record; false at the end of the data. An empty line is
  // a record without fields.
  bool nextRecord();
  // The next field of the record into `text`; false when the record has no
  // more. A record that ends with a separator has no empty field after it.
  // A line break inside a quoted field becomes one blank: a cell holds one line.
  bool nextField(std::string& text);
  // Whether the last field read was quoted, and whether a separator followed it.
  bool quoted() const { return quoted_; }
  bool separated() const { return separated_; }

 private:
  bool atLineEnd() const;
  void skipLineEnd();
  // The length of a well-formed quoted field at the start of data_, or 0.
  size_t quotedLength() const;

  std::string_view data_;
  char separator_;
  bool inRecord_ = false;
  bool quoted_ = false;
  bool separated_ = false;
};

// True when the file is plainly comma-separated (LibreOffice's default):
// every non-empty line holds the same number of commas outside quotes, at
// least one, not every one of them a decimal comma between two digits, and
// the semicolons do not line up so (a semicolon file has the same number of
// them on every line).
bool plainlyCommaSeparated(std::string_view data);

// The field as a CSV file writes it: quoted, quotes doubled, when it holds
// the separator, a quote or a line break (or `alsoQuote`).
std::string csvField(std::string_view text, char alsoQuote = '\0');

}  // namespace celunova
