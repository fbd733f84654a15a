// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_tokenizer.h"

#include <charconv>

#include "text/char_classes.h"

namespace celunova {

namespace {

// Scans a view of the formula from left to right; that text must outlive the scan. A caller runs
// start(), then next() until kTokEnd or an error. next() chooses by the first character and
// settles operators itself, while numbers, strings, functions and cells go to a read method that
// moves p_ and leaves its value in a member. Such a value counts only right after its own token,
// since start() does not reset it.
constexpr int kMaxRow = 50000;

}  // namespace

void FormulaTokenizer::start(std::string_view text) {
  text_ = text;
  p_ = 0;
  tokenStart_ = 0;
  errorFlag_ = false;
  error_ = {};
}

// Clears the key but not errorFlag_: an error is handed out once, yet next() stays at kTokInvalid
// until start().
std::string_view FormulaTokenizer::takeError() {
  std::string_view key = error_;
  error_ = {};
  return key;
}

int FormulaTokenizer::fail(std::string_view key, size_t lastTaken) {
  errorFlag_ = true;
  error_ = key;
  p_ = lastTaken;
  return kTokInvalid;
}

int FormulaTokenizer::next() {
  if (errorFlag_) return kTokInvalid;
  // Taken before the blanks are skipped, so consecutive tokens leave no gap and trailing blanks
  // belong to kTokEnd.
  tokenStart_ = p_;
  while (more(p_) && text_[p_] == ' ')
    ++p_;
  if (!more(p_)) return kTokEnd;
  char c = text_[p_];
  char after = more(p_ + 1) ? text_[p_ + 1] : '\0';
  switch (c) {
    case '+':
      ++p_;
      return kMAIS;
    case '-':
      ++p_;
      return kMENOS;
    case '*':
      ++p_;
      return kVEZES;
    case '/':
      ++p_;
      return kDIVID;
    case ',':
      ++p_;
      return kTokComma;
    case '(':
      ++p_;
      return kTokOpen;
    case ')':
      ++p_;
      return kTokClose;
    case '=':
      ++p_;
      return kIGUAL;
    case '<':
      if (after == '=') {
        p_ += 2;
        return kMENORIG;
      }
      if (after == '>') {
        p_ += 2;
        return kDIFER;
      }
      ++p_;
      return kMENOR;
    case '>':
      if (after == '=') {
        p_ += 2;
        return kMAIORIG;
      }
      ++p_;
      return kMAIOR;
    case '.':
      if (after == '.') {
        p_ += 2;
        return kTokRange;
      }
      ++p_;
      return kTokPoint;
    case '"':
      return readString();
    case '@':
      return readFunction();
    case '#':
      if (text_.substr(p_).starts_with(kRemovedRefText)) {
        p_ += kRemovedRefText.size();
        return kTokRemovedRef;
      }
      break;
    default:
      break;
  }
  if (isDigit(c)) return readNumber();
  if (c == '$' || isAsciiLetter(c)) return readCell();
  // Sets no error flag, so scanning goes on: "#B1" gives kTokInvalid, then the cell B1.
  ++p_;
  return kTokInvalid;
}

int FormulaTokenizer::readNumber() {
  size_t begin = p_;
  // Takes digits and points alike, so "1.2.3" is one bad number: from_chars stops at the second
  // point, short of last.
  while (more(p_) && (isDigit(text_[p_]) || text_[p_] == '.'))
    ++p_;
  const char* first = text_.data() + begin;
  const char* last = text_.data() + p_;
  auto [ptr, ec] = std::from_chars(first, last, number_, std::chars_format::fixed);
  if (ec != std::errc() || ptr != last) return fail("PLERRVAL", p_ - 1);
  return kTokNumber;
}

int FormulaTokenizer::readString() {
  size_t close = text_.find('"', p_ + 1);
  if (close == std::string_view::npos) return fail("PLERRCAD", text_.size() - 1);
  string_.assign(text_.substr(p_ + 1, close - p_ - 1));
  p_ = close + 1;
  return kTokString;
}

int FormulaTokenizer::readCell() {
  cell_ = CellRef{};
  if (text_[p_] == '$') {
    cell_.flags |= kAbsoluteCol;
    if (!more(p_ + 1) || !isAsciiLetter(text_[p_ + 1])) return fail("PLCELINV", p_);
    ++p_;
  }
  cell_.col = upperAscii(text_[p_]) - 'A' + 1;
  ++p_;
  if (more(p_) && text_[p_] == '$') {
    cell_.flags |= kAbsoluteRow;
    if (!more(p_ + 1)) return fail("PLCELINV", p_);
    ++p_;
  }
  if (!more(p_) || !isDigit(text_[p_])) {
    // A column without digits means row 1: "a" reads as A1.
    cell_.row = 1;
    return kTokCell;
  }
  long row = 0;
  while (more(p_) && isDigit(text_[p_])) {
    // Stops growing past the limit, so long digit runs cannot overflow: "999999" stays at 99999,
    // but its last digit is still taken for the error position.
    if (row <= kMaxRow) row = row * 10 + (text_[p_] - '0');
    ++p_;
  }
  if (row < 1 || row > kMaxRow) return fail("PLCELINV", p_ - 1);
  cell_.row = static_cast<int>(row);
  return kTokCell;
}

int FormulaTokenizer::readFunction() {
  size_t begin = ++p_;
  while (more(p_) && isAsciiLetter(text_[p_]))
    ++p_;
  std::string name(text_.substr(begin, p_ - begin));
  for (char& ch : name)
    ch = upperAscii(ch);
  function_ = findFunction(name);
  if (!function_) return fail("PLFUNINV", p_ - 1);
  return kTokFunction;
}

}  // namespace celunova
