// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluation of one reading: the formula reader hands over operands and
// operators in reverse-Polish order and this keeps the operand stack (at most
// 30 operands), applies operators and functions, and finally stores the one
// remaining operand into the formula cell. Failures come back as an Outcome
// for the reader to act on (set its error flag or report "PLERRCAL"); the tone
// of a domain error is given here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/formula_math.h"
#include "sheet/reporter.h"
#include "sheet/sheet.h"

namespace celunova {

enum class Outcome : uint8_t {
  kOk,
  kFailed,     // the reading fails without a message of its own
  kCalcError,  // stack overflow or underflow: "PLERRCAL"
};

enum OperandKind : uint8_t { kOperandText = 0, kOperandNumber = 1, kOperandCell = 2 };

struct OPERANDO {
  uint8_t kind = kOperandNumber;
  double number = 0;
  std::string text;
  CellPlace place;  // of a cell operand
};

inline constexpr int kStackLimit = 30;

// The result text of a formula that failed.
inline constexpr std::string_view kErrorText = "=ERRO";

class Evaluator {
 public:
  Evaluator(Sheet& sheet, Reporter& reporter, FormulaRandom& random, const TodaySource& today);

  Outcome pushNumber(double x);
  Outcome pushString(std::string_view s);
  Outcome pushCellRef(CellPlace place);
  Outcome applyOperator(int code);
  Outcome applyFunction(int code, int arity);
  void clearStack() { count_ = 0; }

  // Stores the result of a reading into the formula cell; "=ERRO" when the
  // reading did not leave exactly one operand.
  void storeResult(CellPlace place);
  void storeError(CellPlace place);

 private:
  struct Popped {
    double value = 0;
    bool ok = false;
    bool underflow = false;
  };
  Outcome push(OPERANDO operand);
  Popped popNumber();
  Outcome popBlock(CellArea& area);
  Outcome fromCalc(Calc calc, double value);

  Sheet& sheet_;
  Reporter& reporter_;
  FormulaRandom& random_;
  const TodaySource& today_;
  std::array<OPERANDO, kStackLimit + 1> stack_;
  int count_ = 0;
  std::vector<double> scratch_;
};

// The three ways a formula cell receives a result; used by both evaluations.
void storeNumberResult(TCELULA& cell, double value);
void storeTextResult(TCELULA& cell, std::string_view text);
// The whole formula is one reference: the referenced cell's text, kind and
// value are taken over (an absent cell gives an empty text).
void storeReferenceResult(TCELULA& cell, const TCELULA* referenced);
void storeErrorResult(TCELULA& cell);

}  // namespace celunova
