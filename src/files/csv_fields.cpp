// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_fields.h"

#include "text/char_classes.h"

namespace celunova {

// Cuts CSV bytes into records and fields, decides whether the comma is the separator, and writes
// single fields back. CsvFields eats data_ from the front: nextRecord opens a record, and
// nextField takes fields until a line end closes it. The comma decision runs this same reader over
// the data, so it counts the separators a real read would see.
bool CsvFields::atLineEnd() const {
  return data_.empty() || data_[0] == '\r' || data_[0] == '\n';
}

void CsvFields::skipLineEnd() {
  // CR LF must be tried first, or it would count as two line ends and add an empty record.
  if (data_.starts_with("\r\n")) {
    data_.remove_prefix(2);
  } else if (!data_.empty()) {
    data_.remove_prefix(1);
  }
}

bool CsvFields::nextRecord() {
  // Fields the caller left unread are taken off first, so the next record starts at the start of a
  // line.
  while (inRecord_) {
    std::string ignored;
    if (!nextField(ignored)) break;
  }
  if (data_.empty()) return false;
  inRecord_ = true;
  return true;
}

size_t CsvFields::quotedLength() const {
  if (data_.empty() || data_[0] != '"') return 0;
  for (size_t i = 1; i < data_.size(); ++i) {
    if (data_[i] != '"') continue;
    if (i + 1 < data_.size() && data_[i + 1] == '"') {
      ++i;
      continue;
    }
    // The end of the data counts as a line end. In "\"a\"b;c" the closing quote is followed by b,
    // so the result is 0 and the field is read with its quotes.
    const char after = i + 1 < data_.size() ? data_[i + 1] : '\n';
    return (after == separator_ || after == '\r' || after == '\n') ? i + 1 : 0;
  }
  return 0;
}

bool CsvFields::nextField(std::string& text) {
  if (!inRecord_) return false;
  // Only an empty line gets here: the line end after a field is taken off together with that
  // field.
  if (atLineEnd()) {
    skipLineEnd();
    inRecord_ = false;
    return false;
  }
  text.clear();
  quoted_ = false;
  if (const size_t length = quotedLength()) {
    quoted_ = true;
    const std::string_view inside = data_.substr(1, length - 2);
    for (size_t i = 0; i < inside.size(); ++i) {
      const char c = inside[i];
      // A quote in here is always the first of a doubled pair; its twin is skipped.
      if (c == '"') ++i;
      if (c == '\r' && i + 1 < inside.size() && inside[i + 1] == '\n') ++i;
      text += (c == '\r' || c == '\n') ? ' ' : c;
    }
    data_.remove_prefix(length);
  } else {
    size_t end = 0;
    while (end < data_.size() && data_[end] != separator_ && data_[end] != '\r' &&
           data_[end] != '\n')
      ++end;
    text.assign(data_.substr(0, end));
    data_.remove_prefix(end);
  }
  separated_ = !data_.empty() && data_[0] == separator_;
  if (separated_) {
    data_.remove_prefix(1);
    // "a;b;" ends here after two fields, and separated_ stays true to tell that a separator closed
    // the line.
    if (atLineEnd()) {
      skipLineEnd();
      inRecord_ = false;
    }
  } else {
    skipLineEnd();
    inRecord_ = false;
  }
  return true;
}

namespace {

// The number of separators outside quotes on every non-empty line, when it is
// the same on all of them; -1 when it differs. `allDecimal` is cleared when a
// comma separator stands anywhere but between two digits.
int separatorsPerLine(std::string_view data, char separator, bool& allDecimal) {
  CsvFields fields(data, separator);
  std::string text;
  // -2 means that no line with fields has been counted yet.
  int perLine = -2;
  while (fields.nextRecord()) {
    int count = 0;
    bool any = false;
    bool afterDigit = false;  // the last field ended in a digit before its separator
    while (fields.nextField(text)) {
      const bool digitFirst = !fields.quoted() && !text.empty() && isDigit(text.front());
      if (any && !(afterDigit && digitFirst)) allDecimal = false;
      any = true;
      afterDigit = fields.separated() && !fields.quoted() && !text.empty() && isDigit(text.back());
      if (fields.separated()) ++count;
    }
    if (!any) continue;
    // A separator at the line's end stands before no field.
    if (fields.separated()) allDecimal = false;
    if (perLine != -2 && count != perLine) return -1;
    perLine = count;
  }
  return perLine < 0 ? -1 : perLine;
}

}  // namespace

bool plainlyCommaSeparated(std::string_view data) {
  bool allDecimal = true;
  const int commas = separatorsPerLine(data, ',', allDecimal);
  if (commas < 1 || allDecimal) return false;
  bool ignored = true;
  // "a,b;c" over "d,e" has 1 and 0 semicolons, so the comma wins; "a,b;c" over "d,e;f" has 1 on
  // both, so it does not.
  return separatorsPerLine(data, ';', ignored) < 1;
}

std::string csvField(std::string_view text, char alsoQuote) {
  const bool quote = text.find_first_of(";\"\r\n") != std::string_view::npos ||
                     (alsoQuote != '\0' && text.find(alsoQuote) != std::string_view::npos);
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

}  // namespace celunova
