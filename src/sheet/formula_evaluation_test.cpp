// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sheet/sheet_test_support.h"

namespace celunova {
namespace {

// Enters cells and a formula through a fixture, recalculates the whole sheet, and compares the
// text shown and the events reported. The table covers blocks, functions, operators, texts and
// references, with a fresh fixture for each case so that nothing carries over. Event lines are
// cleared between entry and recalculation, so the expected ones belong to the recalculation alone.
// Separate tests cover operand depth, RAND, the clock and storeError().
struct EvalCase {
  // Name and entered text, in order of entry. Cells left out stay absent, which matters to blocks.
  std::vector<std::pair<const char*, const char*>> cells;
  const char* formula;  // entered into Y50
  const char* shown;
  // Numbers count characters with "=" as the first: in "=1/0+2" the failed division is reported at
  // the "+", character 5.
  const char* events;  // what the recalculation reported
};

// Some results follow from less obvious rules. Absent cells count as 0 within a block, so @MEDIA
// over 4 and three absent cells is 4/4 = 1, and @CONTA counts places, 2 * 3 = 6. @VAR divides by n
// - 1: for 1 and 3 it is (1 + 1) / 1 = 2, and a single value fails. Halves round to the even
// neighbour, 2.5 to 2 and 3.5 to 4. @RESTO drops fractions first, so 7.9 and 3.2 give 7 mod 3 = 1,
// while a divisor of 0.5 becomes 0 and fails.
const EvalCase kEvalCases[] = {
    // Blocks.
    {{{"A1", "1"}, {"A3", "2"}}, "=@SOMA(A1..A3)", "3", ""},
    {{{"A1", "1"}, {"A2", "x"}, {"A3", "2"}}, "=@SOMA(A1..A3)", "=ERRO", "tone"},
    {{{"A3", "1"}, {"A1", "2"}}, "=@SOMA(A3..A1)", "3", ""},
    {{{"A1", "4"}}, "=@MEDIA(A1..A4)", "1", ""},
    {{{"A1", "x"}}, "=@CONTA(A1..B3)", "6", ""},
    {{{"A1", "-5"}}, "=@MAX(A1..A2)", "0", ""},
    {{{"A1", "5"}, {"A2", "7"}}, "=@MIN(A1..A3)", "0", ""},
    {{{"A1", "5"}, {"A2", "7"}, {"B1", "6"}, {"B2", "9"}}, "=@MIN(A1..B2)", "5", ""},
    {{{"A1", "1"}}, "=@DESVIO(A1..A1)", "=ERRO", "tone"},
    {{{"A1", "1"}, {"A2", "3"}}, "=@VAR(A1..A2)", "2", ""},
    {{{"A1", "1"}, {"A2", "3"}}, "=@DESVIO(A1..A2)", "1.4142135623731", ""},
    {{{"A1", "1"}, {"A2", "=1/0"}}, "=@SOMA(A1..A2)", "=ERRO", "tone; tone"},
    // Functions.
    {{}, "=@FAT(5)", "120", ""},
    {{}, "=@FAT(0)", "1", ""},
    {{}, "=@FAT(34)", "2.95232799039604e+38", ""},
    {{}, "=@FAT(170)", "7.25741561530799e+306", ""},
    {{}, "=@FAT(171)", "=ERRO", "tone"},
    {{}, "=@FAT(2.5)", "=ERRO", "tone"},
    {{}, "=@FAT(-1)", "=ERRO", "tone"},
    {{}, "=@FAT(0-1)", "=ERRO", "tone"},
    {{}, "=@ARRED(2.5)", "2", ""},
    {{}, "=@ROUND(3.5)", "4", ""},
    {{}, "=@ARRED(-2.5)", "-2", ""},
    {{}, "=@ARRED(0-2.6)", "-3", ""},
    {{}, "=@SINAL(-3)", "-1", ""},
    {{}, "=@SIGN(0)", "0", ""},
    {{}, "=@ELEV(2,10)", "1024", ""},
    {{}, "=@ELEV(2,0)", "1", ""},
    {{}, "=@POW(-2,2)", "4", ""},
    {{}, "=@ELEV(0,2)", "0", ""},
    {{}, "=@ELEV(0,-1)", "=ERRO", "tone"},
    {{}, "=@ELEV(-8,0.5)", "=ERRO", "tone"},
    {{}, "=@ELEV(10,400)", "=ERRO", "tone"},
    {{}, "=@RESTO(7,3)", "1", ""},
    {{}, "=@RESTO(0,3)", "0", ""},
    {{}, "=@MOD(-7,3)", "-1", ""},
    {{}, "=@RESTO(7,-3)", "1", ""},
    {{}, "=@RESTO(7.9,3.2)", "1", ""},
    {{}, "=@RESTO(5,0.5)", "=ERRO", "tone"},
    {{}, "=@ARCCOS(-1)", "3.14159265358979", ""},
    {{}, "=@ARCCOS(1.5)", "=ERRO", "tone"},
    {{}, "=@ARCSEN(0.5)", "0.523598775598299", ""},
    {{}, "=@ARCSEN(2)", "=ERRO", "tone"},
    {{}, "=@ARCTAN(1)", "0.785398163397448", ""},
    {{}, "=@LOG(100)", "2", ""},
    {{}, "=@LOGB(0.001)", "-3", ""},
    {{}, "=@LOG(0)", "=ERRO", "tone"},
    {{}, "=@LN(1)", "0", ""},
    {{}, "=@EXP(100)", "2.68811714181614e+43", ""},
    {{}, "=@EXP(-1000)", "0", ""},
    {{}, "=@EXP(1000)", "=ERRO", "tone"},
    {{}, "=@FRAC(-2.5)", "-0.5", ""},
    {{}, "=@TRUNC(-2.7)", "-2", ""},
    {{}, "=@RAIZ(16)", "4", ""},
    {{}, "=@SQRT(-1)", "=ERRO", "tone"},
    {{}, "=@RAIZ(0-1)", "=ERRO", "tone"},
    {{}, "=@RAIZ(0-1)+1", "=ERRO", "tone; PLERREXP 12"},
    {{}, "=@COS(0)+@SEN(0)+@TAN(0)", "1", ""},
    {{}, "=@HOJE", "05/03/2004", ""},
    {{{"A1", "abc"}}, "=@ABS(A1)", "=ERRO", "tone"},
    {{{"A1", "abc"}}, "=@COS(A1)", "=ERRO", ""},
    {{{"A1", "-2"}}, "=@ABS(A1)", "2", ""},
    // Operators, grouping and signs.
    {{}, "=-1-2-3", "-6", ""},
    {{}, "=-2*3", "-6", ""},
    {{}, "=8/4/2", "1", ""},
    {{}, "=2-3-4", "-5", ""},
    {{}, "=1+2*3", "7", ""},
    {{}, "=(1+2)*3", "9", ""},
    {{}, "=1<2", "1", ""},
    {{}, "=2>=3", "0", ""},
    {{}, "=1<>2", "1", ""},
    {{}, "=-1=0-1", "1", ""},
    {{}, "=@ABS(1<2)", "1", ""},
    {{}, "=1/0", "=ERRO", "tone"},
    {{}, "=1/0+2", "=ERRO", "tone; PLERREXP 5"},
    {{}, "=2*(1/0)", "=ERRO", "tone; PLERRCAL 8"},
    {{}, "=@FAT(170)*@FAT(170)", "=ERRO", "tone"},
    {{}, "=@FAT(170)*@FAT(170)+1", "=ERRO", "tone; PLERREXP 21"},
    // Texts and references.
    {{}, "=\"abc\"", "abc", ""},
    {{}, "=(\"abc\")", "abc", ""},
    {{}, "=\"a\"+1", "=ERRO", ""},
    {{}, "=@HOJE*2+1", "=ERRO", "PLERREXP 9"},
    {{{"B2", "abc"}}, "=B2", "abc", ""},
    {{{"B2", "7"}}, "=(B2)", "7", ""},
    {{{"B2", "=3+4"}}, "=B2", "kind4:7", ""},
    {{}, "=B2", "", ""},
    {{{"B2", "5"}}, "=B2+0", "5", ""},
    {{{"A1", "x"}}, "=A1+1", "=ERRO", ""},
    {{{"A1", "x"}}, "=A1*2+1", "=ERRO", "PLERREXP 6"},
    {{{"A1", "2"}}, "=A1*2+1", "5", ""},
    {{}, "=A1*2+1", "1", ""},
    // Reading errors keep their messages at every recalculation.
    {{}, "=1+", "=1+", ""},
};

TEST(FormulaEvaluationTest, Results) {
  for (const EvalCase& c : kEvalCases) {
    SheetFixture f;
    for (const auto& [name, text] : c.cells)
      ASSERT_TRUE(f.enter(name, text)) << name;
    // Not asserted, unlike the inputs: the table also holds "=1+", which is an incomplete formula
    // and is expected to show its own text.
    f.enter("Y50", c.formula);
    f.events.lines.clear();
    f.engine.recalcAll();
    EXPECT_EQ(f.shown("Y50"), c.shown) << c.formula;
    EXPECT_EQ(f.events.joined(), c.events) << c.formula;
  }
}

// nested(3) is "=1+(1+(1))". No addition can run before the innermost operand is read, so the
// operand count is also the stack depth, and the result equals it.
std::string nested(int operands) {
  std::string text = "=";
  for (int i = 1; i < operands; ++i)
    text += "1+(";
  text += "1";
  text += std::string(static_cast<size_t>(operands - 1), ')');
  return text;
}

TEST(FormulaEvaluationTest, StackHoldsThirtyOperands) {
  SheetFixture f;
  ASSERT_TRUE(f.enter("A1", nested(30)));
  // Entry accepts 31 operands as well; the limit shows up when the formula is calculated.
  ASSERT_TRUE(f.enter("A2", nested(31)));
  f.events.lines.clear();
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "30");
  EXPECT_EQ(f.shown("A2"), "=ERRO");
  // "=" and thirty groups of three characters come first, 1 + 30 * 3 = 91, so 92 is the operand
  // that no longer fits.
  EXPECT_EQ(f.events.joined(), "PLERRCAL 92");
}

TEST(FormulaEvaluationTest, RandIsWholeBelowItsArgumentAndRepeatsFromRunToRun) {
  // A new fixture for each run starts the random sequence over, which is why two runs can be
  // compared for equality.
  auto draw = [] {
    SheetFixture f;
    for (int row = 1; row <= 50; ++row)
      f.enter("A" + std::to_string(row), "=@RAND(10)");
    f.engine.recalcAll();
    std::vector<std::string> values;
    for (int row = 1; row <= 50; ++row)
      values.push_back(f.shown("A" + std::to_string(row)));
    return values;
  };
  std::vector<std::string> first = draw();
  EXPECT_EQ(first, draw());
  for (const std::string& value : first) {
    int k = std::stoi(value);
    // std::stoi stops at a decimal point and would read "3.5" as 3; comparing with the number
    // written back rejects such a value.
    EXPECT_TRUE(k >= 0 && k < 10 && value == std::to_string(k)) << value;
  }
  SheetFixture f;
  f.enter("A1", "=@RAND(0)");
  f.engine.recalcAll();
  // With an argument of 0 no whole number lies below it, and the result is 0 rather than an error.
  EXPECT_EQ(f.shown("A1"), "0");
}

TEST(FormulaEvaluationTest, TodayComesFromTheClockGiven) {
  SheetFixture f;
  // Replaces the engine's source of the date. Day 18 cannot be a month, so swapping day and month
  // would be noticed.
  f.engine.setToday([] { return CalendarDate{2026, 12, 18}; });
  f.enter("A1", "=@HOJE");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "18/12/2026");
}

TEST(FormulaEvaluationTest, StoreErrorKeepsTheValue) {
  SheetFixture f;
  f.enter("A1", "=2");
  f.engine.recalcAll();
  // Called directly on A1 after a good result: the error text and its kind replace the shown
  // result, while the number 2 stays in `value`.
  f.engine.storeError({1, 1});
  const TCELULA* cell = static_cast<const Sheet&>(f.sheet).cellAt({1, 1});
  EXPECT_EQ(cell->resultText, "=ERRO");
  EXPECT_EQ(cell->resultKind, kResultText);
  EXPECT_EQ(cell->value, 2);
}

}  // namespace
}  // namespace celunova
