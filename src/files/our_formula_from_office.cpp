// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/our_formula_from_office.h"

#include <algorithm>
#include <charconv>

#include "files/office_functions.h"
#include "sheet/formula_tokens.h"
#include "sheet/sheet.h"
#include "text/char_classes.h"

namespace celunova {
namespace {

// Walks an office formula tree from its root and appends our formula to one string as it goes. The
// methods of Writer follow our grammar from loose to tight: top() takes comparisons, additive()
// sums, term() products and factor() single operands, which goes back to the looser ones inside
// parentheses. False from one of them means our language cannot say it; the text appended so far
// is then left in the string, and write() gives nothing. A Writer serves one formula, since
// write() moves the string out.
bool isComparison(const FormulaNode& n) {
  return n.kind == FormulaNode::kBinary && n.op >= BinaryOp::kEq;
}
bool isNumber(const FormulaNode& n, double value) {
  return n.kind == FormulaNode::kNumber && n.number == value;
}
bool isCall(const FormulaNode& n, std::string_view name, int count) {
  return n.kind == FormulaNode::kCall && n.text == name && n.count == count;
}

int arityOf(int code) {
  for (const FunctionEntry& entry : kFunctionTable) {
    if (entry.code == code) return entry.arity;
  }
  return -1;
}

std::string_view symbol(BinaryOp op) {
  // Indexed by the value of BinaryOp, so the order must match the enum. The two blanks belong to
  // operators without a symbol of ours, which no caller passes.
  constexpr std::string_view kSymbols[] = {"+", "-",  "*", "/",  "",  "",
                                           "=", "<>", "<", "<=", ">", ">="};
  return kSymbols[static_cast<int>(op)];
}

// How deep the parentheses of one of our formulas nest (strings skipped).
int nestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (const char c : text) {
    // factor() refuses a text that holds a quote, so a quote here can only open or close a string.
    if (c == '"') inString = !inString;
    if (inString) continue;
    if (c == '(') deepest = std::max(deepest, ++depth);
    if (c == ')') --depth;
  }
  return deepest;
}

class Writer {
 public:
  explicit Writer(const FormulaTree& tree) : tree_(tree) {}

  std::optional<std::string> write() {
    // An office formula may nest deeper than ours can (each "%" adds a level).
    if (!top(tree_.root) || nestingDepth(out_) > kMaxFormulaNesting) return std::nullopt;
    return std::move(out_);
  }

 private:
  const FormulaNode& at(int index) const { return tree_.node(index); }
  int operand(int index, int i) const { return tree_.operand(at(index), i); }

  // A whole formula or a function argument: our comparisons stand only there.
  bool top(int index) {
    const FormulaNode& n = at(index);
    // IF(A1>B1,1,0) becomes A1>B1. Only a whole formula or an argument may be shortened so; the
    // same IF inside a sum gets to call() as a function.
    if (isCall(n, "IF", 3) && isComparison(tree_.child(n, 0)) && isNumber(tree_.child(n, 1), 1) &&
        isNumber(tree_.child(n, 2), 0)) {
      return comparison(operand(index, 0));
    }
    if (isComparison(n)) return comparison(index);
    return additive(index);
  }

  bool comparison(int index) {
    // Both sides go through additive(), so a comparison within a comparison ends in binaryFactor()
    // and is refused.
    if (!additive(operand(index, 0))) return false;
    out_ += symbol(at(index).op);
    return additive(operand(index, 1));
  }

  bool additive(int index) {
    const FormulaNode& n = at(index);
    if (n.kind == FormulaNode::kBinary && (n.op == BinaryOp::kAdd || n.op == BinaryOp::kSub)) {
      // The left side may be another sum without parentheses, the right side may not: A1-B1+C1
      // stays flat, while A1-(B1+C1) gets its parentheses from factor().
      if (!additive(operand(index, 0))) return false;
      out_ += symbol(n.op);
      return term(operand(index, 1));
    }
    if (n.kind == FormulaNode::kNegate) {
      out_ += '-';
      // term() keeps the minus in front of a whole product, and a sum under it gets parentheses:
      // -(A1+B1).
      return term(operand(index, 0));
    }
    return term(index);
  }

  bool term(int index) {
    const FormulaNode& n = at(index);
    // Must come before the plain product, which would write ROWS and COLUMNS as two separate
    // calls.
    if (isCount(n)) {
      out_ += "@CONTA(";
      return block(operand(operand(index, 0), 0)) && close();
    }
    if (n.kind == FormulaNode::kBinary && (n.op == BinaryOp::kMul || n.op == BinaryOp::kDiv)) {
      if (!term(operand(index, 0))) return false;
      out_ += symbol(n.op);
      return factor(operand(index, 1));
    }
    return factor(index);
  }

  // ROWS(r)*COLUMNS(r): the number of cells of a block.
  bool isCount(const FormulaNode& n) const {
    if (n.kind != FormulaNode::kBinary || n.op != BinaryOp::kMul) return false;
    const FormulaNode& rows = tree_.child(n, 0);
    const FormulaNode& columns = tree_.child(n, 1);
    if (!isCall(rows, "ROWS", 1) || !isCall(columns, "COLUMNS", 1)) return false;
    const FormulaNode& a = tree_.child(rows, 0);
    const FormulaNode& b = tree_.child(columns, 0);
    // Both calls must name the same block, "$" signs or not as `ref` compares them, or the product
    // is no count of cells.
    return a.kind == FormulaNode::kRange && b.kind == FormulaNode::kRange && a.ref == b.ref &&
           a.ref2 == b.ref2;
  }

  bool factor(int index) {
    const FormulaNode& n = at(index);
    switch (n.kind) {
      case FormulaNode::kNumber:
        return number(n.number);
      case FormulaNode::kString:
        if (n.text.find('"') != std::string::npos) return false;
        out_ += '"' + n.text + '"';
        return true;
      case FormulaNode::kBool:
        out_ += n.number != 0 ? '1' : '0';
        return true;
      case FormulaNode::kRef:
        return cell(n.ref);
      case FormulaNode::kNegate:
        // A minus sign here follows another operator or starts a product, so it is put in
        // parentheses: 5-(-A1).
        out_ += "(-";
        return term(operand(index, 0)) && close();
      case FormulaNode::kPercent:
        // The parentheses keep the division together: 2/A1% is 2/(A1/100), not 2/A1/100.
        out_ += '(';
        if (!term(operand(index, 0))) return false;
        out_ += "/100)";
        return true;
      case FormulaNode::kBinary:
        return binaryFactor(index);
      case FormulaNode::kCall:
        return call(index);
      case FormulaNode::kRange:
        // A range is no value of its own; it is written only by block(), for a function that takes
        // one.
        return false;
    }
    return false;
  }

  bool binaryFactor(int index) {
    switch (at(index).op) {
      case BinaryOp::kAdd:
      case BinaryOp::kSub:
        out_ += '(';
        return additive(index) && close();
      case BinaryOp::kMul:
      case BinaryOp::kDiv:
        // A count becomes a single call, @CONTA(...), and needs no parentheres around it.
        if (isCount(at(index))) return term(index);
        out_ += '(';
        return term(index) && close();
      case BinaryOp::kPow:
        out_ += "@ELEV(";
        // The two operands of ^ are read like the arguments of a call: 2^3 is @ELEV(2,3).
        return arguments(index, 2) && close();
      default:
        return false;
    }
  }

  bool call(int index) {
    const FormulaNode& n = at(index);
    if (isToday(n)) {
      out_ += "@HOJE";
      return true;
    }
    if (isCall(n, "INT", 1) && isRandom(tree_.child(n, 0))) {
      // Steps down INT, the product, TRUNC and ABS to reach x; isRandom() has just checked that
      // shape, so each operand exists. INT(RAND()*TRUNC(ABS(A1))) gives @RAND(A1).
      const int product = operand(index, 0);
      const int abs = operand(operand(operand(product, 1), 0), 0);
      out_ += "@RAND(";
      return top(operand(abs, 0)) && close();
    }
    // A SUM of one part goes on to the function table below.
    if (n.text == "SUM" && n.count > 1) return sumOfParts(index);
    // Our functions take no second argument here, so it is dropped only where it says nothing new:
    // 0 digits for ROUND and TRUNC, base 10 for LOG.
    if (n.count == 2 &&
        ((n.text == "ROUND" || n.text == "TRUNC") && isNumber(tree_.child(n, 1), 0)))
      return oneArgument(n.text == "ROUND" ? "@ARRED(" : "@TRUNC(", index);
    if (n.count == 2 && n.text == "LOG" && isNumber(tree_.child(n, 1), 10))
      return oneArgument("@LOG(", index);
    if (n.count == 1 && (n.text == "ROUND" || n.text == "LOG")) {
      return oneArgument(n.text == "ROUND" ? "@ARRED(" : "@LOG(", index);
    }
    const OfficeFunction* f = officeFunctionNamed(n.text);
    if (!f) return false;
    const int arity = arityOf(f->code);
    out_ += '@';
    out_ += ourFunctionName(f->code);
    out_ += '(';
    // && runs from left to right, so the closing parenthesis is appended after the argument and
    // only if that succeeded.
    if (arity == kArityBlock) return n.count == 1 && block(operand(index, 0)) && close();
    return n.count == arity && arguments(index, arity) && close();
  }

  bool oneArgument(std::string_view opening, int index) {
    out_ += opening;
    return top(operand(index, 0)) && close();
  }

  bool arguments(int index, int count) {
    for (int i = 0; i < count; ++i) {
      if (i > 0) out_ += ',';
      if (!top(operand(index, i))) return false;
    }
    return true;
  }

  // SUM(A1:A3,B1,5) is @SOMA(A1..A3)+@SOMA(B1..B1)+5.
  bool sumOfParts(int index) {
    const FormulaNode& n = at(index);
    // The parentheses keep the sum whole inside a larger formula: 2*SUM(A1,5) is
    // 2*(@SOMA(A1..A1)+5).
    out_ += '(';
    for (int i = 0; i < n.count; ++i) {
      if (i > 0) out_ += '+';
      const int part = operand(index, i);
      const FormulaNode::Kind kind = at(part).kind;
      if (kind == FormulaNode::kRange || kind == FormulaNode::kRef) {
        out_ += "@SOMA(";
        if (!block(part) || !close()) return false;
      } else if (!term(part)) {
        // term() puts parentheses around a negative part or a sum, so nothing joins up with the
        // "+" before it.
        return false;
      }
    }
    return close();
  }

  bool isToday(const FormulaNode& n) const {
    if (!isCall(n, "TEXT", 2) || !isCall(tree_.child(n, 0), "TODAY", 0)) return false;
    const FormulaNode& format = tree_.child(n, 1);
    if (format.kind != FormulaNode::kString) return false;
    std::string lower = format.text;
    // The letter case of the format does not matter, but any other format is not taken for @HOJE.
    for (char& c : lower)
      c = lowerAscii(c);
    return lower == "dd/mm/yyyy";
  }

  // RAND()*TRUNC(ABS(x))
  bool isRandom(const FormulaNode& n) const {
    if (n.kind != FormulaNode::kBinary || n.op != BinaryOp::kMul) return false;
    const FormulaNode& truncation = tree_.child(n, 1);
    return isCall(tree_.child(n, 0), "RAND", 0) && isCall(truncation, "TRUNC", 1) &&
           isCall(tree_.child(truncation, 0), "ABS", 1);
  }

  bool block(int index) {
    const FormulaNode& n = at(index);
    // A single cell becomes a block of one: A1 is written A1..A1.
    if (n.kind == FormulaNode::kRef) return cell(n.ref) && range() && cell(n.ref);
    return n.kind == FormulaNode::kRange && corner(n.ref, true) && range() && corner(n.ref2, false);
  }

  bool range() {
    out_ += "..";
    return true;
  }

  // A whole column runs from row 1 to our last row, a whole row from A to Z.
  bool corner(OfficeRef r, bool first) {
    // Row or column 0 marks the side a reference leaves open: 3:3 becomes $A3..$Z3. `r` is a copy,
    // so the tree keeps its zeros.
    if (r.row == 0) {
      r.row = first ? 1 : kSheetRows;
      r.absRow = true;
    }
    if (r.col == 0) {
      r.col = first ? 1 : kSheetColumns;
      r.absCol = true;
    }
    return cell(r);
  }

  bool cell(const OfficeRef& r) {
    // The check must come before the letter is worked out: column 3 gives 'A' + 3 - 1 = 'C', and a
    // column past the last would give a character that is no letter.
    if (r.col < 1 || r.col > kSheetColumns || r.row < 1 || r.row > kSheetRows) return false;
    if (r.absCol) out_ += '$';
    out_ += static_cast<char>('A' + r.col - 1);
    if (r.absRow) out_ += '$';
    out_ += std::to_string(r.row);
    return true;
  }

  // Digits and a point only: our numbers have no exponent.
  bool number(double value) {
    // factor() writes a number without parentheses, so a negative one would give 2*-3.
    if (value < 0) return false;
    // Room for the longest fixed forms of a double, which have over 300 digits before or after the
    // point.
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return false;
    out_.append(buffer, end);
    return true;
  }

  bool close() {
    // The result is true so that the call can end an && chain.
    out_ += ')';
    return true;
  }

  const FormulaTree& tree_;
  std::string out_;
};

}  // namespace

std::optional<std::string> ourFormulaFromOfficeTree(const FormulaTree& tree) {
  return Writer(tree).write();
}

}  // namespace celunova
