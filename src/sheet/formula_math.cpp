// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_math.h"

#include <cmath>
#include <cstdio>

#include "sheet/formula_tokens.h"

namespace celunova {

namespace {

// Does the arithmetic of formulas on plain doubles and blocks of cells, reporting success or a
// domain error as a Calc and the result through `out`. Results that could overflow or turn into
// NaN pass through finite, which writes `out` only when the value is finite. Block functions read
// cells through cellNumber, so absent cells take part as 0 and a text cell makes sums, variances
// and extremes fail. Apart from the random generator's state and the caller's scratch vector,
// nothing is kept between calls.
Calc finite(double value, double& out) {
  if (!std::isfinite(value)) return Calc::kDomain;
  out = value;
  return Calc::kOk;
}

// Ties go to the even neighbour: 2.5 has low 2, which is even, and gives 2; 3.5 has low 3 and
// gives 4; -2.5 has low -3, where fmod yields -1, and gives -2.
double roundHalfEven(double x) {
  double low = std::floor(x);
  double diff = x - low;
  if (diff > 0.5) return low + 1;
  if (diff < 0.5) return low;
  return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

Calc factorial(double x, double& out) {
  if (x < 0 || x != std::trunc(x)) return Calc::kDomain;
  // 171! is no longer a finite double: stop before looping over huge x.
  if (x > 170) return Calc::kDomain;
  // 0 and 1 skip the loop and give 1. The cast to int in the loop relies on the bound of 170
  // checked before it.
  double product = 1;
  for (int k = 2; k <= static_cast<int>(x); ++k)
    product *= k;
  return finite(product, out);
}

// Sum of the block, visiting column by column; false at the first cell that is
// not a number. `values` collects the cells when given.
bool sumBlock(const Sheet& sheet, const CellArea& area, double& sum, std::vector<double>* values) {
  // After a false return `sum` holds only a partial total and must not be used. The visiting order
  // is part of the result, since floating-point sums can round differently in another order.
  sum = 0;
  for (int col = area.first.col; col <= area.last.col; ++col) {
    for (int row = area.first.row; row <= area.last.row; ++row) {
      CellNumber n = cellNumber(sheet, {col, row});
      if (!n.ok) return false;
      sum += n.value;
      if (values) values->push_back(n.value);
    }
  }
  return true;
}

Calc variance(const Sheet& sheet, const CellArea& area, std::vector<double>& values, double& out) {
  // sumBlock only appends, so values of an earlier call must go first; clearing keeps the vector's
  // capacity for reuse.
  values.clear();
  double sum = 0;
  if (!sumBlock(sheet, area, sum, &values)) return Calc::kDomain;
  // The divisor is the count less one, so a single cell has no variance. For 2, 4 and 6 the mean
  // is 4, the squares add up to 8, and 8 / 2 gives 4.
  if (values.size() < 2) return Calc::kDomain;
  double mean = sum / static_cast<double>(values.size());
  double squares = 0;
  for (double v : values)
    squares += (v - mean) * (v - mean);
  return finite(squares / static_cast<double>(values.size() - 1), out);
}

Calc extreme(const Sheet& sheet, const CellArea& area, bool wantMax, double& out) {
  double best = wantMax ? -1e99 : 1e99;
  for (int col = area.first.col; col <= area.last.col; ++col) {
    for (int row = area.first.row; row <= area.last.row; ++row) {
      // Absent cells compete as 0, so the maximum of -5, -3 and an absent cell is 0.
      CellNumber n = cellNumber(sheet, {col, row});
      if (!n.ok) return Calc::kDomain;
      if (wantMax ? n.value > best : n.value < best) best = n.value;
    }
  }
  out = best;
  return Calc::kOk;
}

}  // namespace

std::string dateText(const CalendarDate& date) {
  char text[32];
  // Day and month are padded to two digits and the year to four: 5 March 2004 gives "05/03/2004".
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
  return text;
}

Calc applyOperatorMath(int code, double a, double b, double& out) {
  switch (code) {
    case kMAIS:
      return finite(a + b, out);
    case kMENOS:
      return finite(a - b, out);
    case kVEZES:
      return finite(a * b, out);
    case kDIVID:
      if (b == 0) return Calc::kDomain;
      return finite(a / b, out);
    case kMENOSUNARIO:
      return finite(-b, out);
    case kIGUAL:
      // Comparisons give 1 or 0 as ordinary numbers, so they need no finite check and can feed
      // further arithmetic. They are exact, with no tolerance: 0.1+0.2=0.3 gives 0 in binary
      // doubles.
      out = a == b;
      return Calc::kOk;
    case kDIFER:
      out = a != b;
      return Calc::kOk;
    case kMAIOR:
      out = a > b;
      return Calc::kOk;
    case kMAIORIG:
      out = a >= b;
      return Calc::kOk;
    case kMENOR:
      out = a < b;
      return Calc::kOk;
    case kMENORIG:
      out = a <= b;
      return Calc::kOk;
    default:
      return Calc::kDomain;
  }
}

Calc unaryFunction(int code, double x, FormulaRandom& random, double& out) {
  switch (code) {
    case kFnAbs:
      return finite(std::fabs(x), out);
    case kFnExp:
      return finite(std::exp(x), out);
    case kFnFrac:
      // The fraction keeps the sign of x: -2.75 gives -0.75.
      return finite(x - std::trunc(x), out);
    case kFnFat:
      return factorial(x, out);
    case kFnLn:
      if (x <= 0) return Calc::kDomain;
      return finite(std::log(x), out);
    case kFnLog:
      if (x <= 0) return Calc::kDomain;
      return finite(std::log10(x), out);
    case kFnRand:
      // The sign and fraction of the limit are dropped, so -6.7 draws a whole number from 0 to 5.
      // Each call advances the generator, even with a limit of 0, so the order of calls decides
      // which numbers a formula gets.
      return finite(random.below(std::trunc(std::fabs(x))), out);
    case kFnTrunc:
      return finite(std::trunc(x), out);
    case kFnArred:
      return finite(roundHalfEven(x), out);
    case kFnSinal:
      out = x > 0 ? 1 : (x < 0 ? -1 : 0);
      return Calc::kOk;
    case kFnRaiz:
      if (x < 0) return Calc::kDomain;
      return finite(std::sqrt(x), out);
    case kFnArccos:
      if (x < -1 || x > 1) return Calc::kDomain;
      return finite(std::acos(x), out);
    case kFnArcsen:
      if (x < -1 || x > 1) return Calc::kDomain;
      return finite(std::asin(x), out);
    case kFnArctan:
      return finite(std::atan(x), out);
    case kFnCos:
      return finite(std::cos(x), out);
    case kFnSen:
      return finite(std::sin(x), out);
    case kFnTan: {
      double c = std::cos(x);
      if (c == 0) return Calc::kDomain;
      return finite(std::sin(x) / c, out);
    }
    default:
      return Calc::kDomain;
  }
}

Calc binaryFunction(int code, double a, double b, double& out) {
  // pow gives NaN for a negative base with a fractional exponent, and finite turns that into a
  // domain error.
  if (code == kFnElev) return finite(std::pow(a, b), out);
  if (code == kFnResto) {
    // Both arguments lose their fractions first, so the zero test has to look at the truncated
    // divisor: 0.5 becomes 0 and is refused. The remainder takes the dividend's sign: -7.9 and 3.2
    // become -7 and 3 and give -1.
    double divisor = std::trunc(b);
    if (divisor == 0) return Calc::kDomain;
    return finite(std::fmod(std::trunc(a), divisor), out);
  }
  return Calc::kDomain;
}

Calc blockFunction(int code, const Sheet& sheet, const CellArea& area, double& out,
                   std::vector<double>& scratch) {
  double cells = static_cast<double>(area.width()) * area.height();
  double sum = 0;
  switch (code) {
    case kFnConta:
      // Counts positions without looking at the cells, so A1..B3 gives 6 even if some are absent
      // or hold text.
      out = cells;
      return Calc::kOk;
    case kFnSoma:
      if (!sumBlock(sheet, area, sum, nullptr)) return Calc::kDomain;
      return finite(sum, out);
    case kFnMedia:
      if (!sumBlock(sheet, area, sum, nullptr)) return Calc::kDomain;
      return finite(sum / cells, out);
    case kFnVar:
      return variance(sheet, area, scratch, out);
    case kFnDesvio: {
      // A separate variable keeps the variance out of `out` until its root has been taken; 2, 4
      // and 6 give 4 here and 2 as the result.
      double v = 0;
      Calc result = variance(sheet, area, scratch, v);
      if (result != Calc::kOk) return result;
      return finite(std::sqrt(v), out);
    }
    case kFnMax:
      return extreme(sheet, area, true, out);
    case kFnMin:
      return extreme(sheet, area, false, out);
    default:
      return Calc::kDomain;
  }
}

}  // namespace celunova
