// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_evaluator.h"

#include <utility>

#include "sheet/formula_tokens.h"

namespace celunova {

// Computes a formula's value on a fixed array used as a stack, with count_ as the number of live
// entries. Operands enter through push; operators and functions take their arguments with
// popNumber or popBlock, hand them to the arithmetic of formula_math and put the result back
// through fromCalc. A cell operand stays a reference until it is popped, so a formula that is one
// lone reference can still be stored as such. The sheet, reporter, random generator and date
// source are held by reference and must outlive this object.
Evaluator::Evaluator(Sheet& sheet, Reporter& reporter, FormulaRandom& random,
                     const TodaySource& today)
    : sheet_(sheet), reporter_(reporter), random_(random), today_(today) {}

Outcome Evaluator::push(OPERANDO operand) {
  // The array has one slot more than kStackLimit, so writing before the check stays in bounds:
  // with count_ at 30 the 31st operand lands in slot 30, is not counted, and kCalcError is
  // returned.
  stack_[static_cast<size_t>(count_)] = std::move(operand);
  if (count_ == kStackLimit) return Outcome::kCalcError;
  ++count_;
  return Outcome::kOk;
}

Outcome Evaluator::pushNumber(double x) {
  OPERANDO operand;
  operand.kind = kOperandNumber;
  operand.number = x;
  return push(std::move(operand));
}

Outcome Evaluator::pushString(std::string_view s) {
  OPERANDO operand;
  operand.kind = kOperandText;
  operand.text = s;
  return push(std::move(operand));
}

Outcome Evaluator::pushCellRef(CellPlace place) {
  OPERANDO operand;
  operand.kind = kOperandCell;
  operand.place = place;
  return push(std::move(operand));
}

Evaluator::Popped Evaluator::popNumber() {
  --count_;
  if (count_ < 0) {
    // Back to 0, since a negative count_ would become a huge index in the next push.
    count_ = 0;
    return {0, false, true};
  }
  const OPERANDO& top = stack_[static_cast<size_t>(count_)];
  if (top.kind == kOperandNumber) return {top.number, true, false};
  if (top.kind == kOperandCell) {
    CellNumber n = cellNumber(sheet_, top.place);
    return {n.value, n.ok, false};
  }
  return {0, false, false};
}

Outcome Evaluator::popBlock(CellArea& area) {
  if (count_ < 2) return Outcome::kCalcError;
  // These references stay good after count_ drops, because popping only moves the index and a slot
  // keeps its contents until a later push overwrites it.
  const OPERANDO& second = stack_[static_cast<size_t>(count_ - 1)];
  const OPERANDO& first = stack_[static_cast<size_t>(count_ - 2)];
  count_ -= 2;
  if (first.kind != kOperandCell || second.kind != kOperandCell) return Outcome::kCalcError;
  area = CellArea::between(first.place, second.place);
  if (area.first.col < 1 || area.last.col > kSheetColumns || area.first.row < 1 ||
      area.last.row > kSheetRows) {
    return Outcome::kCalcError;
  }
  return Outcome::kOk;
}

Outcome Evaluator::fromCalc(Calc calc, double value) {
  // Only a domain error sounds the tone; either failure pushes nothing.
  if (calc == Calc::kDomain) reporter_.tone();
  if (calc != Calc::kOk) return Outcome::kFailed;
  return pushNumber(value);
}

Outcome Evaluator::applyOperator(int code) {
  // The right operand was pushed last and so comes off first: 7-2 gives b = 2, then a = 7. A
  // kFailed return can leave the other operand on the stack, so callers must go by the outcome and
  // not by the operand count.
  Popped b = popNumber();
  if (b.underflow) return Outcome::kCalcError;
  if (!b.ok) return Outcome::kFailed;
  Popped a;
  if (code != kMENOSUNARIO) {
    a = popNumber();
    if (a.underflow) return Outcome::kCalcError;
    if (!a.ok) return Outcome::kFailed;
  }
  double out = 0;
  Calc calc = applyOperatorMath(code, a.value, b.value, out);
  return fromCalc(calc, out);
}

Outcome Evaluator::applyFunction(int code, int arity) {
  double out = 0;
  if (arity == 0) return pushString(dateText(today_()));
  if (arity == kArityBlock) {
    CellArea area{};
    Outcome popped = popBlock(area);
    if (popped != Outcome::kOk) return popped;
    Calc calc = blockFunction(code, sheet_, area, out, scratch_);
    return fromCalc(calc, out);
  }
  Popped last = popNumber();
  if (last.underflow) return Outcome::kCalcError;
  if (!last.ok) {
    // ABS alone counts a non-number as its own error, with the tone.
    if (code == kFnAbs) reporter_.tone();
    return Outcome::kFailed;
  }
  if (arity == 1) {
    Calc calc = unaryFunction(code, last.value, random_, out);
    return fromCalc(calc, out);
  }
  Popped first = popNumber();
  if (first.underflow) return Outcome::kCalcError;
  if (!first.ok) return Outcome::kFailed;
  Calc calc = binaryFunction(code, first.value, last.value, out);
  return fromCalc(calc, out);
}

void Evaluator::storeResult(CellPlace place) {
  // A stack emptied by an error has count_ 0 and ends here too, as "=ERRO".
  if (count_ != 1) {
    storeError(place);
    return;
  }
  TCELULA* cell = sheet_.resultCell(place);
  if (!cell) return;
  const OPERANDO& result = stack_[0];
  if (result.kind == kOperandText) {
    storeTextResult(*cell, result.text);
  } else if (result.kind == kOperandNumber) {
    storeNumberResult(*cell, result.number);
  } else {
    const Sheet& view = sheet_;
    storeReferenceResult(*cell, view.cellAt(result.place));
  }
}

void Evaluator::storeError(CellPlace place) {
  clearStack();
  if (TCELULA* cell = sheet_.resultCell(place)) storeErrorResult(*cell);
}

void storeNumberResult(TCELULA& cell, double value) {
  cell.resultText.clear();
  cell.kind = kKindFormula;
  cell.value = value;
  cell.resultKind = kResultNumber;
}

void storeTextResult(TCELULA& cell, std::string_view text) {
  cell.resultText.assign(text);
  cell.kind = kKindFormula;
  cell.value = 0;
  cell.resultKind = kResultText;
}

void storeReferenceResult(TCELULA& cell, const TCELULA* referenced) {
  cell.kind = kKindFormula;
  // A lone reference to an absent cell shows empty text, while arithmetic counts the same cell as
  // 0: with A1 absent, =A1 stores text but =A1+0 stores the number 0.
  if (!referenced) {
    cell.resultText.clear();
    cell.value = 0;
    cell.resultKind = kResultText;
    return;
  }
  cell.resultText = referenced->text;
  cell.resultKind = referenced->kind;
  cell.value = referenced->value;
}

void storeErrorResult(TCELULA& cell) {
  // The old value stays in the cell, but the text result kind makes cellNumber refuse it, so
  // formulas that calculate with this cell fail in turn.
  cell.resultText = kErrorText;
  cell.resultKind = kResultText;
  cell.kind = kKindFormula;
}

}  // namespace celunova
