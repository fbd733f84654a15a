// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a formula text into tokens, one at a time. Pure: an error inside a
// token (bad number, open string, bad cell, unknown function) sets the error
// flag and leaves its message key for the caller to report; once the flag is
// set every further token is kTokInvalid and the position stays put.
//
// Positions are 1-based. After a token, position() is the place just after
// it; after an error inside a token it is the last character the token took.
#pragma once

#include <string>
#include <string_view>

#include "sheet/formula_tokens.h"

namespace celunova {

// A cell reference as written: column 1..26, row 1..50000 and the "$" marks.
struct CellRef {
  int col = 0;
  int row = 0;
  int flags = 0;  // kAbsoluteCol | kAbsoluteRow
};
inline constexpr int kAbsoluteCol = 1;
inline constexpr int kAbsoluteRow = 2;

class FormulaTokenizer {
 public:
  void start(std::string_view text);
  int next();

  bool errorFlag() const { return errorFlag_; }
  void setErrorFlag() { errorFlag_ = true; }
  // The message key of the last error found inside a token, or empty.
  std::string_view takeError();

  int position() const { return static_cast<int>(p_) + 1; }
  // Index (0-based) where the last token's scan began, blanks included.
  size_t tokenStart() const { return tokenStart_; }
  // Index (0-based) just after the last token.
  size_t tokenEnd() const { return p_; }
  std::string_view text() const { return text_; }

  double number() const { return number_; }
  const std::string& string() const { return string_; }
  const CellRef& cell() const { return cell_; }
  const FunctionEntry& function() const { return *function_; }

 private:
  int fail(std::string_view key, size_t lastTaken);
  int readNumber();
  int readString();
  int readCell();
  int readFunction();
  bool more(size_t i) const { return i < text_.size(); }

  std::string_view text_;
  size_t p_ = 0;
  size_t tokenStart_ = 0;
  bool errorFlag_ = false;
  std::string_view error_;
  double number_ = 0;
  std::string string_;
  CellRef cell_;
  const FunctionEntry* function_ = nullptr;
};

}  // namespace celunova
