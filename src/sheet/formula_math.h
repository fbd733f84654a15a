// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of formulas, shared by the reader's evaluation and the
// compiled fast path so that both give bit-identical results: operators,
// the "@" functions, the value of a cell as a formula sees it and the date
// text of HOJE.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sheet/cell_area.h"
#include "sheet/formula_random.h"
#include "sheet/sheet.h"

namespace celunova {

enum class Calc : uint8_t {
  kOk,
  kDomain,     // a domain error or a result that is not a finite number: the tone
  kNotNumber,  // an argument that is not a number: no tone
};

struct CellNumber {
  double value = 0;
  bool ok = true;
};

// An absent cell counts as 0; number cells and formulas with a number result
// give their value; anything else is not a number.
inline CellNumber cellNumber(const Sheet& sheet, CellPlace place) {
  const TCELULA* cell = sheet.cellAt(place);
  if (!cell) return {0, true};
  if (cell->kind == kKindNumber) return {cell->value, true};
  if (cell->kind == kKindFormula && cell->resultKind == kResultNumber) return {cell->value, true};
  return {0, false};
}

struct CalendarDate {
  int year = 2000;
  int month = 1;
  int day = 1;
};
using TodaySource = std::function<CalendarDate()>;
// dd/mm/yyyy, as HOJE gives it.
std::string dateText(const CalendarDate& date);

// Operator codes 1..5 and 10..15; for the unary minus (5) `a` is unused.
Calc applyOperatorMath(int code, double a, double b, double& out);
Calc unaryFunction(int code, double x, FormulaRandom& random, double& out);
// ELEV and RESTO: a is the first argument (base, dividend).
Calc binaryFunction(int code, double a, double b, double& out);
// Block functions over an ordered area; `scratch` is reused between calls to avoid allocations.
Calc blockFunction(int code, const Sheet& sheet, const CellArea& area, double& out,
                   std::vector<double>& scratch);

}  // namespace celunova
