// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_formula_writer.h"

#include <charconv>

namespace celunova {
namespace {

// Office precedence, loosest first; every binary operator groups to the left.
enum Level : int {
  // Used for the whole formula and for call arguments, where no operator needs parentheses.
  kAny = 0,
  kComparison = 1,
  kConcat = 2,
  kAdditive = 3,
  kMultiplicative = 4,
  kPower = 5,
  kPercentLevel = 6,
  // This level and the one for percent lie above kPower, so a binary operand of a sign or "%" is
  // put in parentheses.
  kNegation = 7,
};

Level levelOf(BinaryOp op) {
  switch (op) {
    case BinaryOp::kAdd:
    case BinaryOp::kSub:
      return kAdditive;
    case BinaryOp::kMul:
    case BinaryOp::kDiv:
      return kMultiplicative;
    case BinaryOp::kPow:
      return kPower;
    case BinaryOp::kConcat:
      return kConcat;
    default:
      return kComparison;
  }
}

std::string_view symbol(BinaryOp op) {
  constexpr std::string_view kSymbols[] = {"+", "-",  "*", "/",  "^", "&",
                                           "=", "<>", "<", "<=", ">", ">="};
  // Indexed by the enum's value, so this table must keep the order of BinaryOp: kConcat is 5 and
  // gives "&".
  return kSymbols[static_cast<int>(op)];
}

// to_chars without a precision gives the shortest text that reads back as the same double, with a
// point in any locale; the buffer has room for it.
void appendNumber(std::string& out, double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  for (const char* c = buffer; c != end; ++c)
    out += *c == 'e' ? 'E' : *c;
}

class Writer {
 public:
  Writer(const FormulaTree& tree, FormulaDialect dialect) : tree_(tree), dialect_(dialect) {}

  std::string write() {
    node(tree_.root, kAny);
    return std::move(out_);
  }

 private:
  // The level is the loosest operator that may stand here without parentheses. Only binary nodes
  // use it.
  void node(int index, int level) {
    const FormulaNode& n = tree_.node(index);
    switch (n.kind) {
      case FormulaNode::kNumber:
        appendNumber(out_, n.number);
        return;
      case FormulaNode::kString:
        string(n.text);
        return;
      case FormulaNode::kBool:
        out_ += n.number != 0 ? "TRUE" : "FALSE";
        if (dialect_ == FormulaDialect::kOdf) out_ += "()";
        return;
      case FormulaNode::kRef:
        reference(n.ref, nullptr);
        return;
      case FormulaNode::kRange:
        reference(n.ref, &n.ref2);
        return;
      case FormulaNode::kNegate:
        out_ += '-';
        node(tree_.operand(n, 0), kNegation);
        return;
      case FormulaNode::kPercent:
        node(tree_.operand(n, 0), kPercentLevel);
        out_ += '%';
        return;
      case FormulaNode::kBinary:
        binary(n, level);
        return;
      case FormulaNode::kCall:
        call(n);
        return;
    }
  }

  // The right operand is asked for one level more, because operators group to the left. In 1-(2-3)
  // the inner minus has level 3 where 4 is required and gets parentheses; in (1-2)-3 it is on the
  // left, where 3 is enough.
  void binary(const FormulaNode& n, int level) {
    const Level own = levelOf(n.op);
    const bool parens = own < level;
    if (parens) out_ += '(';
    node(tree_.operand(n, 0), own);
    out_ += symbol(n.op);
    node(tree_.operand(n, 1), own + 1);
    if (parens) out_ += ')';
  }

  void call(const FormulaNode& n) {
    out_ += n.text;
    out_ += '(';
    for (int i = 0; i < n.count; ++i) {
      if (i > 0) out_ += dialect_ == FormulaDialect::kOdf ? ';' : ',';
      node(tree_.operand(n, i), kAny);
    }
    out_ += ')';
  }

  // Doubles each quote inside the text, which the reader turns back into one.
  void string(const std::string& text) {
    out_ += '"';
    for (char c : text) {
      out_ += c;
      if (c == '"') out_ += '"';
    }
    out_ += '"';
  }

  // A coordinate of 0 is left out, so a whole column prints as letters alone and a whole row as
  // digits alone.
  void corner(const OfficeRef& r) {
    if (r.col > 0) {
      if (r.absCol) out_ += '$';
      out_ += officeColumnName(r.col);
    }
    if (r.row > 0) {
      if (r.absRow) out_ += '$';
      out_ += std::to_string(r.row);
    }
  }

  // A null b means a single cell. In ODF both corners share one pair of brackets, each with its
  // own dot.
  void reference(const OfficeRef& a, const OfficeRef* b) {
    const bool odf = dialect_ == FormulaDialect::kOdf;
    if (odf) out_ += "[.";
    corner(a);
    if (b) {
      out_ += odf ? ":." : ":";
      corner(*b);
    }
    if (odf) out_ += ']';
  }

  // Held by reference, so the tree must outlive the Writer.
  const FormulaTree& tree_;
  FormulaDialect dialect_;
  std::string out_;
};

}  // namespace

// Subtracting 1 first is needed because the letters have no zero. For 28, 27 % 26 = 1 gives B and
// 27 / 26 = 1 then gives A, so the name is "AB"; 26 gives just "Z".
std::string officeColumnName(int col) {
  std::string name;
  for (; col > 0; col = (col - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (col - 1) % 26));
  return name;
}

std::string writeOfficeFormula(const FormulaTree& tree, FormulaDialect dialect) {
  return Writer(tree, dialect).write();
}

}  // namespace celunova
