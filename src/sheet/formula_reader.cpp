// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_reader.h"

namespace celunova {

// Parses a formula by recursive descent, with token_ always holding the next token not yet
// consumed. comparison, additive, term and factor bind ever more tightly, and each level applies
// an operator only after both operands have been read, which yields reverse-Polish order. The push
// and apply methods send each step to the evaluator, to the trace or nowhere, depending on mode_.
// Syntax errors unwind through false returns, whereas evaluation errors go through handle and only
// leave the error flag set.
FormulaReader::FormulaReader(Reporter& reporter, Evaluator& evaluator)
    : reporter_(reporter), evaluator_(evaluator) {}

// Trace mode needs a non-null `trace`, because the push and apply methods write to it unchecked.
// All state of the previous reading is reset here, so one reader can serve many formulas.
bool FormulaReader::evaluateFormula(std::string_view text, Mode mode, ReaderTrace* trace) {
  mode_ = mode;
  trace_ = trace;
  if (trace_) trace_->clear();
  errorReported_ = false;
  depth_ = 0;
  evaluator_.clearStack();
  tokenizer_.start(text);
  next();
  if (!comparison()) return false;
  // A valid expression may end before the text does: in 1<2<3 the second "<" is left over and is
  // refused here.
  if (token_ != kTokEnd) return fail("PLCARINV");
  return true;
}

void FormulaReader::next() {
  token_ = tokenizer_.next();
  // The tokenizer's own error is reported before any level sees the token, so a syntax failure
  // that follows from it stays silent through errorReported_.
  std::string_view key = tokenizer_.takeError();
  if (!key.empty()) fail(key);
}

// Always false, so that a level can `return fail(...)`.
bool FormulaReader::fail(std::string_view key) {
  tokenizer_.setErrorFlag();
  if (!errorReported_ && mode_ != Mode::kTrace) {
    reporter_.formulaError(key, tokenizer_.position());
  }
  errorReported_ = true;
  // Leaves no operand behind that storeResult could take for a finished value.
  evaluator_.clearStack();
  return false;
}

void FormulaReader::handle(Outcome outcome) {
  // kFailed sets the flag without a message, while kCalcError reports one. Neither stops the walk,
  // so evaluateFormula can return true with errorFlag() set.
  if (outcome == Outcome::kFailed) tokenizer_.setErrorFlag();
  if (outcome == Outcome::kCalcError) fail("PLERRCAL");
}

void FormulaReader::pushNumber(double x) {
  if (mode_ == Mode::kEvaluate) handle(evaluator_.pushNumber(x));
  if (mode_ == Mode::kTrace) trace_->calls.push_back({TracedCall::kNumber, 0, 0, x});
}

void FormulaReader::pushString(const std::string& s) {
  if (mode_ == Mode::kEvaluate) handle(evaluator_.pushString(s));
  if (mode_ == Mode::kTrace) {
    // The index is the size before the push_back below, so the first string gets 0; swapping the
    // two statements would shift every index by one.
    trace_->calls.push_back({TracedCall::kString, static_cast<int>(trace_->strings.size()), 0, 0});
    trace_->strings.push_back(s);
  }
}

void FormulaReader::pushCellRef(const CellRef& cell) {
  if (mode_ == Mode::kEvaluate) handle(evaluator_.pushCellRef({cell.col, cell.row}));
  if (mode_ == Mode::kTrace) trace_->calls.push_back({TracedCall::kCellRef, cell.col, cell.row, 0});
}

void FormulaReader::applyOperator(int code) {
  if (mode_ == Mode::kEvaluate) handle(evaluator_.applyOperator(code));
  if (mode_ == Mode::kTrace) trace_->calls.push_back({TracedCall::kOperator, code, 0, 0});
}

void FormulaReader::applyFunction(int code, int arity) {
  if (mode_ == Mode::kEvaluate) handle(evaluator_.applyFunction(code, arity));
  if (mode_ == Mode::kTrace) trace_->calls.push_back({TracedCall::kFunction, code, arity, 0});
}

// comparison := additive [ op additive ]
bool FormulaReader::comparison() {
  if (!additive()) return false;
  if (isComparison(token_)) {
    // next() overwrites token_, so the operator is kept until its right operand has been read.
    int op = token_;
    next();
    if (!additive()) return false;
    applyOperator(op);
  }
  return true;
}

// additive := [ "-" ] term { ( "+" | "-" ) term }
bool FormulaReader::additive() {
  // The minus covers the whole first term, so -2*3 is read as 2, 3, times, negate. It is accepted
  // only at the start of an additive level, which is why 2*-3 and 1+-2 fail in factor.
  if (token_ == kMENOS) {
    next();
    if (!term()) return false;
    applyOperator(kMENOSUNARIO);
  } else if (!term()) {
    return false;
  }
  // Looping instead of recursing groups from the left: 8-3-2 is (8-3)-2 and gives 3.
  while (token_ == kMAIS || token_ == kMENOS) {
    int op = token_;
    next();
    if (!term()) return false;
    applyOperator(op);
  }
  return true;
}

// term := factor { ( "*" | "/" ) factor }
bool FormulaReader::term() {
  if (!factor()) return false;
  while (token_ == kVEZES || token_ == kDIVID) {
    int op = token_;
    next();
    if (!factor()) return false;
    applyOperator(op);
  }
  return true;
}

bool FormulaReader::factor() {
  switch (token_) {
    case kTokNumber:
      pushNumber(tokenizer_.number());
      next();
      return true;
    case kTokString:
      pushString(tokenizer_.string());
      next();
      return true;
    case kTokCell:
      pushCellRef(tokenizer_.cell());
      next();
      return true;
    case kTokOpen:
      next();
      // Parentheses hold an additive and not a comparison, so (1<2) stops at the "<" with
      // "PLERRFPA". Function arguments do accept comparisons.
      if (!nested([this] { return additive(); })) return false;
      if (token_ != kTokClose) return fail("PLERRFPA");
      next();
      return true;
    case kTokFunction:
      return function();
    case kTokRemovedRef:
      return fail("PLCELINV");
    default:
      return fail("PLERREXP");
  }
}

bool FormulaReader::function() {
  const FunctionEntry& entry = tokenizer_.function();
  if (entry.arity == 0) {
    // A function without arguments takes no parentheses; in @HOJE() the "(" is left over and
    // refused as trailing text.
    applyFunction(entry.code, 0);
    next();
    return true;
  }
  next();
  if (token_ != kTokOpen) return fail("PLERRPAR");
  next();
  // A block is just two cells and cannot recurse, so it does not count towards the nesting limit.
  if (entry.arity == kArityBlock) {
    if (!blockArgument()) return false;
  } else if (!nested([this, &entry] { return arguments(entry.arity); })) {
    return false;
  }
  if (token_ != kTokClose) return fail("PLERRFPA");
  next();
  applyFunction(entry.code, entry.arity);
  return true;
}

bool FormulaReader::arguments(int arity) {
  // Stops after `arity` arguments without looking for more, so a surplus one, as in @ELEV(2,3,4),
  // is caught by the caller's check for ")".
  for (int i = 0; i < arity; ++i) {
    if (i > 0) {
      if (token_ != kTokComma) return fail("PLERRVIR");
      next();
    }
    if (!comparison()) return false;
  }
  return true;
}

template <typename Level>
bool FormulaReader::nested(Level level) {
  // Refused past the limit, so that no text can exhaust the stack of this
  // recursive reader.
  if (depth_ == kMaxFormulaNesting) return fail("PLERREXP");
  // The depth is restored on failure as well, and it counts only open levels: (1)+(2) never goes
  // deeper than 1.
  ++depth_;
  const bool ok = level();
  --depth_;
  return ok;
}

// block := cell ".." cell
bool FormulaReader::blockArgument() {
  if (token_ != kTokCell) return fail("PLBLKINV");
  // Both corners go on the stack as separate cell operands, which popBlock later takes off as a
  // pair.
  pushCellRef(tokenizer_.cell());
  next();
  if (token_ != kTokRange) return fail("PLBLKINV");
  next();
  if (token_ != kTokCell) return fail("PLBLKINV");
  pushCellRef(tokenizer_.cell());
  next();
  return true;
}

}  // namespace celunova
