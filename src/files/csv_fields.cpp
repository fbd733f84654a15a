// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_fields.h"

#include "text/char_classes.h"

namespace celunova {

bool CsvFields::atLineEnd() const {
  return data_.empty() || data_[0] == '\r' || data_[0] == '\n';
}

void CsvFields::skipLineEnd() {
  if (data_.starts_with("\r\n")) {
    data_.remove_prefix(2);
  } else if (!data_.empty()) {
    data_.remove_prefix(1);
  }
}

bool CsvFields::nextRecord() {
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
    const char after = i + 1 < data_.size() ? data_[i + 1] : '\n';
    return (after == separator_ || after == '\r' || after == '\n') ? i + 1 : 0;
  }
  return 0;
}

bool CsvFields::nextField(std::string& text) {
  if (!inRecord_) return false;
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

bool plainlyCommaSeparated(std::string_view data) {
  CsvFields fields(data, ',');
  std::string text;
  int commasPerLine = -1;
  bool someNotDecimal = false;
  while (fields.nextRecord()) {
    int commas = 0;
    bool fieldsSeen = false;
    bool afterDigitComma = false;  // the last field ended in a digit and a comma
    while (fields.nextField(text)) {
      if (!fields.quoted() && text.find(';') != std::string::npos) return false;
      const bool startsWithDigit = !fields.quoted() && !text.empty() && isDigit(text.front());
      if (fieldsSeen && !(afterDigitComma && startsWithDigit)) someNotDecimal = true;
      fieldsSeen = true;
      afterDigitComma =
          fields.separated() && !fields.quoted() && !text.empty() && isDigit(text.back());
      if (fields.separated()) ++commas;
    }
    if (!fieldsSeen) continue;
    // A comma at the line's end stands before no field.
    if (fields.separated()) someNotDecimal = true;
    if (commas == 0 || (commasPerLine >= 0 && commas != commasPerLine)) return false;
    commasPerLine = commas;
  }
  return commasPerLine > 0 && someNotDecimal;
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
