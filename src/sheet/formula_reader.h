// SPDX-License-Identifier: GPL-3.0-or-later
// The formula reader: a recursive-descent reader that walks a formula text
// once, with one token of lookahead, building nothing. In evaluate mode it
// hands each operand and operator to the Evaluator as it recognises them
// (reverse-Polish order), so reading and computing are the same walk; in
// check mode it only verifies; in trace mode it writes down the calls it would
// make, which the compiled fast path is built from. Errors are reported once
// per reading, with the reader's position, through the Reporter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet/formula_evaluator.h"
#include "sheet/formula_tokenizer.h"
#include "sheet/reporter.h"

namespace celunova {

// One call the reader would make into evaluation.
struct TracedCall {
  enum Kind : uint8_t { kNumber, kString, kCellRef, kOperator, kFunction } kind;
  int a = 0;  // column, operator code, function code, or string index
  int b = 0;  // row, or function arity
  double number = 0;
};

struct ReaderTrace {
  std::vector<TracedCall> calls;
  std::vector<std::string> strings;
  void clear() {
    calls.clear();
    strings.clear();
  }
};

class FormulaReader {
 public:
  enum class Mode { kCheck, kEvaluate, kTrace };

  // `evaluator` receives the calls of evaluate mode; reports of trace mode are
  // not given (the trace stops where the reading failed).
  FormulaReader(Reporter& reporter, Evaluator& evaluator);

  // `text` is the formula without its "=". True when it was read completely
  // without error; evaluation errors only set errorFlag().
  bool evaluateFormula(std::string_view text, Mode mode, ReaderTrace* trace = nullptr);
  bool errorFlag() const { return tokenizer_.errorFlag(); }

 private:
  void next();
  bool fail(std::string_view key);
  void handle(Outcome outcome);
  void pushNumber(double x);
  void pushString(const std::string& s);
  void pushCellRef(const CellRef& cell);
  void applyOperator(int code);
  void applyFunction(int code, int arity);

  bool comparison();
  bool additive();
  bool term();
  bool factor();
  bool function();
  bool blockArgument();
  bool arguments(int arity);
  // A parenthesis or a function's arguments, one level deeper.
  template <typename Level>
  bool nested(Level level);

  Reporter& reporter_;
  Evaluator& evaluator_;
  FormulaTokenizer tokenizer_;
  Mode mode_ = Mode::kCheck;
  ReaderTrace* trace_ = nullptr;
  int token_ = kTokEnd;
  bool errorReported_ = false;
  int depth_ = 0;
};

}  // namespace celunova
