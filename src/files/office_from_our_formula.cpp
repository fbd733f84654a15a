// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_from_our_formula.h"

#include "files/office_functions.h"
#include "sheet/formula_tokenizer.h"

namespace celunova {
namespace {

// Turns formula text into a tree by recursive descent, with one token of lookahead held in token_.
// Control falls from comparison to additive, term and factor, so operators that bind tighter sit
// deeper in the tree; function arguments climb back to comparison. Each step adds nodes to one
// shared tree and passes on their indexes, operands before the node that uses them. The first
// failure sets failed_, which stays set, and the whole result is then dropped. The depth limit
// keeps long nesting from exhausting the stack.
constexpr int kMaxDepth = 64;

// An empty result is no error: it tells comparison() that the expression ends with its left side.
std::optional<BinaryOp> comparisonOp(int token) {
  switch (token) {
    case kIGUAL:
      return BinaryOp::kEq;
    case kDIFER:
      return BinaryOp::kNe;
    case kMAIOR:
      return BinaryOp::kGt;
    case kMAIORIG:
      return BinaryOp::kGe;
    case kMENOR:
      return BinaryOp::kLt;
    case kMENORIG:
      return BinaryOp::kLe;
    default:
      return std::nullopt;
  }
}

OfficeRef officeRef(const CellRef& cell) {
  return {cell.col, cell.row, (cell.flags & kAbsoluteCol) != 0, (cell.flags & kAbsoluteRow) != 0};
}

class Reader {
 public:
  explicit Reader(std::string_view body) { tokens_.start(body); }

  std::optional<FormulaTree> read() {
    next();
    int root = comparison(0);
    // failed_ is tested first because root is then -1 and names no node. A leftover token also
    // refuses the text: in A1>5>3 one comparison is read and the second ">" remains.
    if (failed_ || token_ != kTokEnd) return std::nullopt;
    if (tree_.node(root).kind == FormulaNode::kBinary && isComparisonNode(tree_.node(root))) {
      root = call("IF", {root, number(1), number(0)});
    }
    tree_.root = root;
    // The tree is moved out, so a Reader can be read only once.
    return std::move(tree_);
  }

 private:
  // Relies on BinaryOp listing the comparisons from kEq on, after the arithmetic operators. The op
  // means something only in a kBinary node, so the caller tests the kind first.
  static bool isComparisonNode(const FormulaNode& n) { return n.op >= BinaryOp::kEq; }

  void next() { token_ = tokens_.next(); }
  // The -1 only fills the place of an index; callers must look at failed_ before they use it.
  int fail() {
    failed_ = true;
    return -1;
  }

  int number(double value) {
    FormulaNode n;
    n.kind = FormulaNode::kNumber;
    n.number = value;
    return tree_.add(std::move(n));
  }
  int binary(BinaryOp op, int left, int right) {
    FormulaNode n;
    n.kind = FormulaNode::kBinary;
    n.op = op;
    return tree_.add(std::move(n), {left, right});
  }
  int call(std::string_view name, std::initializer_list<int> args) {
    FormulaNode n;
    n.kind = FormulaNode::kCall;
    n.text = std::string(name);
    return tree_.add(std::move(n), args);
  }
  // A second, independent copy of a subtree, for expressions that use an
  // argument twice.
  int copy(int index) {
    // Held by value, since the recursive calls add nodes to the tree while it is still in use.
    const FormulaNode original = tree_.node(index);
    std::vector<int> operands;
    for (int i = 0; i < original.count; ++i)
      operands.push_back(copy(tree_.operand(original, i)));
    return tree_.add(original, operands);
  }

  int comparison(int depth) {
    if (depth > kMaxDepth) return fail();
    const int left = additive(depth);
    if (failed_) return -1;
    const std::optional<BinaryOp> op = comparisonOp(token_);
    if (!op) return left;
    next();
    const int right = additive(depth);
    if (failed_) return -1;
    return binary(*op, left, right);
  }

  int additive(int depth) {
    int left;
    // A leading minus negates the whole first term: -A1*3+2 becomes (-(A1*3))+2. A minus token is
    // taken nowhere else as a sign, so one right after "*" fails in factor().
    if (token_ == kMENOS) {
      next();
      const int operand = term(depth);
      if (failed_) return -1;
      FormulaNode n;
      n.kind = FormulaNode::kNegate;
      left = tree_.add(std::move(n), {operand});
    } else {
      left = term(depth);
    }
    while (!failed_ && (token_ == kMAIS || token_ == kMENOS)) {
      const BinaryOp op = token_ == kMAIS ? BinaryOp::kAdd : BinaryOp::kSub;
      next();
      const int right = term(depth);
      if (failed_) return -1;
      // The result so far becomes the left operand, which groups from the left: 10-4-3 is
      // (10-4)-3, or 3.
      left = binary(op, left, right);
    }
    return left;
  }

  int term(int depth) {
    int left = factor(depth);
    while (!failed_ && (token_ == kVEZES || token_ == kDIVID)) {
      const BinaryOp op = token_ == kVEZES ? BinaryOp::kMul : BinaryOp::kDiv;
      next();
      const int right = factor(depth);
      if (failed_) return -1;
      left = binary(op, left, right);
    }
    return left;
  }

  int factor(int depth) {
    FormulaNode n;
    switch (token_) {
      case kTokNumber:
        next();
        return number(tokens_.number());
      case kTokString:
        n.kind = FormulaNode::kString;
        n.text = tokens_.string();
        next();
        return tree_.add(std::move(n));
      case kTokCell:
        n.kind = FormulaNode::kRef;
        n.ref = officeRef(tokens_.cell());
        next();
        return tree_.add(std::move(n));
      case kTokOpen: {
        // Parentheses go straight to additive() and so bypass the depth test in comparison(). For
        // the same reason a comparison inside plain parentheses is refused.
        if (depth > kMaxDepth) return fail();
        next();
        const int inner = additive(depth + 1);
        if (failed_ || token_ != kTokClose) return fail();
        next();
        return inner;
      }
      case kTokFunction:
        return function(depth);
      default:
        return fail();
    }
  }

  int function(int depth) {
    const FunctionEntry entry = tokens_.function();
    next();
    // Every entry without arguments is taken as HOJE, and no parentheses are read after it.
    // Another such function would need a branch of its own.
    if (entry.arity == 0) return today();
    if (token_ != kTokOpen) return fail();
    next();
    std::vector<int> args;
    if (entry.arity == kArityBlock) {
      args.push_back(block());
    } else {
      for (int i = 0; i < entry.arity && !failed_; ++i) {
        if (i > 0) {
          if (token_ != kTokComma) return fail();
          next();
        }
        args.push_back(comparison(depth + 1));
      }
    }
    if (failed_ || token_ != kTokClose) return fail();
    next();
    return officeCall(entry.code, args);
  }

  int block() {
    if (token_ != kTokCell) return fail();
    FormulaNode n;
    n.kind = FormulaNode::kRange;
    // The corners are kept in the order typed. Ranges are read only here, as the sole argument of
    // a block function.
    n.ref = officeRef(tokens_.cell());
    next();
    if (token_ != kTokRange) return fail();
    next();
    if (token_ != kTokCell) return fail();
    n.ref2 = officeRef(tokens_.cell());
    next();
    return tree_.add(std::move(n));
  }

  // HOJE is today's date as a text.
  int today() {
    FormulaNode format;
    format.kind = FormulaNode::kString;
    format.text = "dd/mm/yyyy";
    const int formatIndex = tree_.add(std::move(format));
    return call("TEXT", {call("TODAY", {}), formatIndex});
  }

  int officeCall(int code, const std::vector<int>& args) {
    // There is an argument to take: entries with none went to today(), and failed arguments never
    // get this far.
    const int x = args[0];
    switch (code) {
      case kFnFrac:
        // FRAC(2.75) is 2.75-TRUNC(2.75), or 0.75, and FRAC(-2.75) is -0.75.
        return binary(BinaryOp::kSub, x, call("TRUNC", {copy(x)}));
      case kFnRand:
        // RAND(6.9) multiplies by TRUNC(ABS(6.9)), or 6, and INT then leaves a whole number from 0
        // to 5.
        return call("INT",
                    {binary(BinaryOp::kMul, call("RAND", {}), call("TRUNC", {call("ABS", {x})}))});
      case kFnArred:
        return call("ROUND", {x, number(0)});
      // Rows times columns counts the cells of the block, empty ones too: A1..B3 gives 3*2, or 6.
      case kFnConta:
        return binary(BinaryOp::kMul, call("ROWS", {x}), call("COLUMNS", {copy(x)}));
      default:
        break;
    }
    const OfficeFunction* f = officeFunctionForCode(code);
    if (!f) return fail();
    FormulaNode n;
    n.kind = FormulaNode::kCall;
    n.text = std::string(f->officeName);
    return tree_.add(std::move(n), args);
  }

  FormulaTokenizer tokens_;
  int token_ = kTokEnd;
  bool failed_ = false;
  FormulaTree tree_;
};

}  // namespace

std::optional<FormulaTree> officeTreeFromOurFormula(std::string_view body) {
  return Reader(body).read();
}

}  // namespace celunova
