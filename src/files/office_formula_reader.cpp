// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_formula_reader.h"

#include <charconv>

#include "text/char_classes.h"

namespace celunova {
namespace {

// Reads an office formula by recursive descent and builds its tree from the operands up. Each
// precedence level is a method that calls the next tighter one, from comparison down to primary,
// which goes back to comparison for parentheses and call arguments. They share the position p_,
// the tree and the failed_ flag, and a set flag makes read() drop the result. This limit on the
// depth they pass down keeps nested parentheses, calls and signs from exhausting the stack.
constexpr int kMaxDepth = 64;

// The dot keeps names such as STDEV.S whole, and the dollar sign keeps $A$1 in one word.
bool isWordChar(char c) {
  return isAsciiLetter(c) || isDigit(c) || c == '_' || c == '.' || c == '$';
}

}  // namespace

// Column letters count in base 26 with A as 1, so "AB" is 1 * 26 + 2 = 28. A missing part stays 0,
// which marks a whole column or row; a caller that needs a single cell has to check for that.
std::optional<OfficeRef> officeRefFromText(std::string_view word) {
  OfficeRef ref;
  size_t i = 0;
  const bool leadingDollar = i < word.size() && word[i] == '$';
  if (leadingDollar) ++i;
  size_t letters = 0;
  while (i < word.size() && isAsciiLetter(word[i])) {
    ref.col = ref.col * 26 + (upperAscii(word[i]) - 'A' + 1);
    ++i;
    // Stopping at three letters, and below at seven digits, keeps the int from overflowing before
    // the range check. The last column, XFD, has three letters.
    if (++letters > 3) return std::nullopt;
  }
  if (letters == 0) {
    // The dollar sign was read before it was known whether letters follow; in "$12" it belongs to
    // the row.
    ref.absRow = leadingDollar;
  } else {
    ref.absCol = leadingDollar;
    if (i < word.size() && word[i] == '$') {
      ref.absRow = true;
      ++i;
    }
  }
  size_t digits = 0;
  while (i < word.size() && isDigit(word[i])) {
    ref.row = ref.row * 10 + (word[i] - '0');
    ++i;
    if (++digits > 7) return std::nullopt;
  }
  if (i != word.size() || (letters == 0 && digits == 0)) return std::nullopt;
  // Refuses "A$" and "A0". Row 0 from the text would otherwise pass for a whole column.
  if ((ref.absRow && digits == 0) || (digits > 0 && ref.row == 0)) return std::nullopt;
  if (ref.col > kMaxOfficeColumn || ref.row > kMaxOfficeRow) return std::nullopt;
  return ref;
}

namespace {

bool isCell(const OfficeRef& r) {
  return r.col > 0 && r.row > 0;
}

// Two corners of a range: two cells, two whole columns or two whole rows.
bool corners(const OfficeRef& a, const OfficeRef& b) {
  if (isCell(a) && isCell(b)) return true;
  // Row 0 on both sides means whole columns. A mixed pair such as A1:C matches none of the three
  // cases and is refused.
  if (a.row == 0 && b.row == 0) return a.col > 0 && b.col > 0;
  if (a.col == 0 && b.col == 0) return a.row > 0 && b.row > 0;
  return false;
}

class Reader {
 public:
  Reader(std::string_view text, FormulaDialect dialect) : text_(text), dialect_(dialect) {}

  // The whole text must be used up: "A1:B2 B1:C2" stops after the first range and gives nothing.
  // The tree is moved out, so a Reader serves for one call.
  std::optional<FormulaTree> read() {
    tree_.root = comparison(0);
    skipBlanks();
    if (failed_ || p_ != text_.size()) return std::nullopt;
    return std::move(tree_);
  }

 private:
  // The -1 stands in for a node index. Callers test failed_ before they link an operand, so it
  // does not get into the tree.
  int fail() {
    failed_ = true;
    return -1;
  }
  void skipBlanks() {
    while (p_ < text_.size() &&
           (text_[p_] == ' ' || text_[p_] == '\n' || text_[p_] == '\r' || text_[p_] == '\t'))
      ++p_;
  }
  char peek() {
    skipBlanks();
    return p_ < text_.size() ? text_[p_] : '\0';
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++p_;
    return true;
  }
  // At the end of the text substr gives a shorter piece, which compares unequal, so no length
  // check is needed.
  bool take(std::string_view s) {
    skipBlanks();
    if (text_.substr(p_, s.size()) != s) return false;
    p_ += s.size();
    return true;
  }
  char separator() const { return dialect_ == FormulaDialect::kOdf ? ';' : ','; }

  int binary(BinaryOp op, int left, int right) {
    if (failed_) return -1;
    FormulaNode n;
    n.kind = FormulaNode::kBinary;
    n.op = op;
    return tree_.add(std::move(n), {left, right});
  }

  // The two-character operators come first; otherwise "<=" would be taken as "<" and the "=" left
  // where an operand is expected.
  std::optional<BinaryOp> comparisonOp() {
    if (take("<=")) return BinaryOp::kLe;
    if (take(">=")) return BinaryOp::kGe;
    if (take("<>")) return BinaryOp::kNe;
    if (take('<')) return BinaryOp::kLt;
    if (take('>')) return BinaryOp::kGt;
    if (take('=')) return BinaryOp::kEq;
    return std::nullopt;
  }

  // Depth grows with nesting, not from one precedence level to the next, so a long flat formula
  // does not reach the limit.
  int comparison(int depth) {
    if (depth > kMaxDepth) return fail();
    int left = concat(depth);
    while (!failed_) {
      const std::optional<BinaryOp> op = comparisonOp();
      if (!op) break;
      left = binary(*op, left, concat(depth));
    }
    return left;
  }

  int concat(int depth) {
    int left = additive(depth);
    while (!failed_ && take('&'))
      left = binary(BinaryOp::kConcat, left, additive(depth));
    return left;
  }

  int additive(int depth) {
    int left = multiplicative(depth);
    while (!failed_) {
      if (take('+')) {
        left = binary(BinaryOp::kAdd, left, multiplicative(depth));
      } else if (take('-')) {
        left = binary(BinaryOp::kSub, left, multiplicative(depth));
      } else {
        break;
      }
    }
    return left;
  }

  int multiplicative(int depth) {
    int left = power(depth);
    while (!failed_) {
      if (take('*')) {
        left = binary(BinaryOp::kMul, left, power(depth));
      } else if (take('/')) {
        left = binary(BinaryOp::kDiv, left, power(depth));
      } else {
        break;
      }
    }
    return left;
  }

  // The loop groups to the left, so 2^3^2 is (2^3)^2 = 64, not 2^9.
  int power(int depth) {
    int left = percent(depth);
    while (!failed_ && take('^'))
      left = binary(BinaryOp::kPow, left, percent(depth));
    return left;
  }

  int percent(int depth) {
    int operand = unary(depth);
    while (!failed_ && take('%')) {
      FormulaNode n;
      n.kind = FormulaNode::kPercent;
      operand = tree_.add(std::move(n), {operand});
    }
    return operand;
  }

  // A sign binds tighter than "%" and "^": -2^2 reads as (-2)^2. Signs recurse here without
  // passing through comparison, so each one adds to the depth and the limit is checked here too. A
  // plus leaves no node.
  int unary(int depth) {
    if (depth > kMaxDepth) return fail();
    if (take('+')) return unary(depth + 1);
    if (take('-')) {
      const int operand = unary(depth + 1);
      if (failed_) return -1;
      FormulaNode n;
      n.kind = FormulaNode::kNegate;
      return tree_.add(std::move(n), {operand});
    }
    return primary(depth);
  }

  // The first character decides what follows. At the end of the text peek gives '\0', which
  // matches no case, so an empty formula and "1+" both fail here.
  int primary(int depth) {
    const char c = peek();
    if (c == '(') {
      ++p_;
      const int inner = comparison(depth + 1);
      if (!take(')')) return fail();
      return inner;
    }
    if (c == '"') return string();
    if (isDigit(c) || c == '.') return number();
    if (dialect_ == FormulaDialect::kOdf && c == '[') return odfReference();
    if (isAsciiLetter(c) || c == '_' || c == '$') return word(depth);
    return fail();
  }

  // Works on p_ directly, since peek and take would swallow blanks that belong to the string. A
  // doubled quote stands for one: "a""b" gives a"b.
  int string() {
    ++p_;
    FormulaNode n;
    n.kind = FormulaNode::kString;
    while (true) {
      if (p_ >= text_.size()) return fail();
      const char c = text_[p_++];
      if (c == '"') {
        if (p_ < text_.size() && text_[p_] == '"') {
          n.text += '"';
          ++p_;
          continue;
        }
        break;
      }
      n.text += c;
    }
    return tree_.add(std::move(n));
  }

  int number() {
    const size_t begin = p_;
    while (p_ < text_.size() && (isDigit(text_[p_]) || text_[p_] == '.'))
      ++p_;
    const bool wholeDigits = text_.substr(begin, p_ - begin).find('.') == std::string_view::npos;
    if (p_ < text_.size() && (text_[p_] == 'e' || text_[p_] == 'E')) {
      // Looks ahead with q so that the "e" is taken only when digits follow it, with or without a
      // sign.
      size_t q = p_ + 1;
      if (q < text_.size() && (text_[q] == '+' || text_[q] == '-')) ++q;
      if (q < text_.size() && isDigit(text_[q])) {
        p_ = q;
        while (p_ < text_.size() && isDigit(text_[p_]))
          ++p_;
      }
    }
    const std::string_view span = text_.substr(begin, p_ - begin);
    // In OOXML whole digits before a colon are a row, as in 1:3, not a number.
    if (wholeDigits && dialect_ == FormulaDialect::kOoxml && p_ < text_.size() &&
        text_[p_] == ':') {
      return rowRange(span);
    }
    FormulaNode n;
    n.kind = FormulaNode::kNumber;
    const auto [end, ec] = std::from_chars(span.data(), span.data() + span.size(), n.number);
    // from_chars stops at a second point, so "1.2.3" leaves characters over and fails; so does a
    // value outside the range of double, such as 1E999.
    if (ec != std::errc() || end != span.data() + span.size()) return fail();
    return tree_.add(std::move(n));
  }

  // "1:3" in OOXML.
  int rowRange(std::string_view firstRow) {
    ++p_;
    const size_t begin = p_;
    while (p_ < text_.size() && isWordChar(text_[p_]))
      ++p_;
    const std::optional<OfficeRef> a = officeRefFromText(firstRow);
    const std::optional<OfficeRef> b = officeRefFromText(text_.substr(begin, p_ - begin));
    if (!a || !b) return fail();
    return range(*a, *b);
  }

  int range(const OfficeRef& a, const OfficeRef& b) {
    if (!corners(a, b)) return fail();
    FormulaNode n;
    n.kind = FormulaNode::kRange;
    n.ref = a;
    n.ref2 = b;
    return tree_.add(std::move(n));
  }

  // A short name can look like a column: TAX reads as 20 * 676 + 1 * 26 + 24 = 13570 with row 0.
  // Asking for a full cell refuses it.
  int cell(const OfficeRef& ref) {
    if (!isCell(ref)) return fail();
    FormulaNode n;
    n.kind = FormulaNode::kRef;
    n.ref = ref;
    return tree_.add(std::move(n));
  }

  std::string_view takeWord() {
    const size_t begin = p_;
    while (p_ < text_.size() && isWordChar(text_[p_]))
      ++p_;
    return text_.substr(begin, p_ - begin);
  }

  // A function call, a boolean, a reference or a range (OOXML), or a name.
  int word(int depth) {
    const std::string_view w = takeWord();
    // The parenthesis is tested before any reading as a reference, because LOG10 is also a valid
    // cell (column 8509, row 10).
    if (p_ < text_.size() && text_[p_] == '(') return call(w, depth);
    if (p_ < text_.size() && text_[p_] == '!') return fail();
    std::string name;
    for (char c : w)
      name += upperAscii(c);
    if (dialect_ == FormulaDialect::kOoxml && (name == "TRUE" || name == "FALSE")) {
      return boolean(name == "TRUE");
    }
    // ODF keeps its references in brackets, so a bare word there can only be a name, which is not
    // translated.
    if (dialect_ == FormulaDialect::kOdf) return fail();
    const std::optional<OfficeRef> first = officeRefFromText(w);
    if (!first) return fail();
    if (p_ < text_.size() && text_[p_] == ':') {
      ++p_;
      const std::optional<OfficeRef> second = officeRefFromText(takeWord());
      if (!second) return fail();
      return range(*first, *second);
    }
    return cell(*first);
  }

  int boolean(bool value) {
    FormulaNode n;
    n.kind = FormulaNode::kBool;
    n.number = value ? 1 : 0;
    return tree_.add(std::move(n));
  }

  int call(std::string_view w, int depth) {
    ++p_;
    std::string name;
    for (char c : w)
      name += upperAscii(c);
    // The order matters when both prefixes are present: "_XLFN._XLWS.SORT" loses the first and
    // then the second.
    for (std::string_view prefix : {"_XLFN.", "_XLWS."}) {
      if (name.starts_with(prefix)) name.erase(0, prefix.size());
    }
    std::vector<int> args;
    if (!take(')')) {
      do {
        // An empty argument fails inside this call, because primary finds a separator or ")" where
        // an operand should start.
        args.push_back(comparison(depth + 1));
        if (failed_) return -1;
      } while (take(separator()));
      if (!take(')')) return fail();
    }
    // ODF writes booleans as calls without arguments; this gives them the same node as the bare
    // words of OOXML.
    if (dialect_ == FormulaDialect::kOdf && args.empty() && (name == "TRUE" || name == "FALSE")) {
      return boolean(name == "TRUE");
    }
    FormulaNode n;
    n.kind = FormulaNode::kCall;
    n.text = std::move(name);
    return tree_.add(std::move(n), args);
  }

  // "[.A1]", "[.$A$1:.B3]", "[.A:.C]"; a sheet name before the "." is another sheet.
  int odfReference() {
    ++p_;
    const size_t close = text_.find(']', p_);
    if (close == std::string_view::npos) return fail();
    const std::string_view inside = text_.substr(p_, close - p_);
    p_ = close + 1;
    const size_t colon = inside.find(':');
    // Without a colon the position is npos, and substr then gives the whole text between the
    // brackets.
    const std::optional<OfficeRef> first = odfPart(inside.substr(0, colon));
    if (!first) return fail();
    if (colon == std::string_view::npos) return cell(*first);
    const std::optional<OfficeRef> second = odfPart(inside.substr(colon + 1));
    if (!second) return fail();
    return range(*first, *second);
  }

  // Requiring the dot first refuses "$Planilha2.A1", which names a sheet. The second corner of a
  // range needs its own dot.
  static std::optional<OfficeRef> odfPart(std::string_view part) {
    if (part.empty() || part[0] != '.') return std::nullopt;
    return officeRefFromText(part.substr(1));
  }

  // Only a view, so the text must outlive the Reader. The finished tree holds its own copies of
  // names and strings.
  std::string_view text_;
  FormulaDialect dialect_;
  size_t p_ = 0;
  bool failed_ = false;
  FormulaTree tree_;
};

}  // namespace

std::optional<FormulaTree> readOfficeFormula(std::string_view body, FormulaDialect dialect) {
  return Reader(body, dialect).read();
}

}  // namespace celunova
