// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_reader.h"

#include <gtest/gtest.h>

#include "sheet/sheet_test_support.h"

namespace celunova {
namespace {

// Tests the formula reader in three ways: a table of formulas with their expected verdict and
// message, nesting at and far beyond the limit, and the exact call sequence of a trace. The first
// two go through the engine of a SheetFixture, while the trace test wires up a reader by hand to
// reach trace mode directly. Expected messages include the column, so a change in where the
// tokenizer stands when an error is raised breaks the table even if the verdict stays the same.
struct ReadCase {
  const char* formula;  // without the "="
  bool ok;
  const char* events;  // reader messages: "KEY column"
};

// Check mode: syntax, ranges and names, nothing computed.
const ReadCase kReadCases[] = {
    {"A", true, ""},
    {"a3+B$2", true, ""},
    {"$A$1*$b2", true, ""},
    {"1.5.2", false, "PLERRVAL 5"},
    {"1.", true, ""},
    {"\"abc", false, "PLERRCAD 4"},
    {"\"ab\"", true, ""},
    {"\"\"", true, ""},
    {"@SOMA(A1,A5)", false, "PLBLKINV 10"},
    {"@SOMA(A1..A5)", true, ""},
    {"@SOMA(1..5)", false, "PLERRVAL 10"},  // a number takes every point
    {"@SOMA(A1..5)", false, "PLBLKINV 12"},
    {"@SOMA(A1..A5", false, "PLERRFPA 13"},
    {"@FOO(1)", false, "PLFUNINV 4"},
    {"@", false, "PLFUNINV 1"},
    {"@soma(a1..a2)", true, ""},
    {"@ELEV(2 3)", false, "PLERRVIR 10"},
    {"@ELEV(2,3,4)", false, "PLERRFPA 11"},
    {"@ABS 3", false, "PLERRPAR 7"},
    {"@ABS(3", false, "PLERRFPA 7"},
    {"(1<2)", false, "PLERRFPA 4"},
    {"@ABS(1<2)", true, ""},
    {"@ELEV(-2,-1<3)", true, ""},
    {"1<2<3", false, "PLCARINV 5"},
    {"1<=2", true, ""},
    {"1<>2", true, ""},
    {"2*-3", false, "PLERREXP 4"},
    {"1+-2", false, "PLERREXP 4"},
    {"-(-1)", true, ""},
    {"1<-2", true, ""},
    {"--1", false, "PLERREXP 3"},
    {"A0", false, "PLCELINV 2"},
    {"A50001", false, "PLCELINV 6"},
    {"Z50000", true, ""},
    {"A99999999999999999999", false, "PLCELINV 21"},
    {"$5", false, "PLCELINV 1"},
    {"$", false, "PLCELINV 1"},
    {"A$", false, "PLCELINV 2"},
    {"A$+1", true, ""},
    {"AB1", false, "PLCARINV 4"},
    {"1+", false, "PLERREXP 3"},
    {"", false, "PLERREXP 1"},
    {"   ", false, "PLERREXP 4"},
    {"#", false, "PLERREXP 2"},
    {"1#", false, "PLCARINV 3"},
    {"1 . 2", false, "PLCARINV 4"},
    {"@HOJE", true, ""},
    {"@hoje()", false, "PLCARINV 7"},
    {"((((1))))", true, ""},
    {"1.5.2+A0", false, "PLERRVAL 5"},  // one message per reading
    // What a reference to a removed row or column became.
    {"#REF!", false, "PLCELINV 6"},
    {"A1+#REF!*2", false, "PLCELINV 9"},
    {"#REF", false, "PLERREXP 2"},
};

TEST(FormulaReaderTest, CheckMode) {
  for (const ReadCase& c : kReadCases) {
    // A new fixture for each case keeps the messages of one formula out of the next comparison.
    SheetFixture f;
    EXPECT_EQ(f.engine.checkFormula(c.formula), c.ok) << c.formula;
    // Accepted formulas are compared too: their expected text is empty, so a stray message fails
    // the case.
    EXPECT_EQ(f.events.joined(), c.events) << c.formula;
  }
}

// Parentheses, function arguments and leading minus signs, `depth` deep.
std::string deep(const char* open, int depth) {
  // Each opener is repeated and closed by one ")": "-(" at depth 2 gives -(-(1)), and "@ELEV(1,"
  // gives @ELEV(1,@ELEV(1,1)).
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += open;
  return text + "1" + std::string(static_cast<size_t>(depth), ')');
}

TEST(FormulaReaderTest, NestingDeeperThanSixtyFourLevelsIsRefused) {
  struct Case {
    const char* open;
    int depth;
    bool ok;
  };
  // The pairs 64 and 65 pin the limit from both sides, for parentheses and for function arguments.
  // The very deep cases would need tens of thousands of nested calls if the reader did not stop
  // early.
  const Case cases[] = {
      {"(", 64, true},           {"(", 65, false},
      {"-(", 64, true},          {"@ABS(", 64, true},
      {"@ABS(", 65, false},      {"(", 100000, false},
      {"-(", 100000, false},     {"@ELEV(1,", 100000, false},
      {"@ABS(-(", 50000, false},
  };
  for (const Case& c : cases) {
    SheetFixture f;
    const std::string text = deep(c.open, c.depth);
    EXPECT_EQ(f.engine.checkFormula(text), c.ok) << c.open << c.depth;
    const std::string said = f.events.joined();
    // Only the key and the space after it are compared, nine characters in all, because the column
    // depends on the opener and the depth.
    EXPECT_EQ(said.substr(0, 9), c.ok ? "" : "PLERREXP ") << c.open << c.depth;
    EXPECT_EQ(said.find(';'), std::string::npos) << c.open << c.depth;
    // The same text read as a formula cell, as a sheet file would leave it.
    TCELULA* cell = f.sheet.createCell({1, 1});
    cell->text = "=" + text;
    cell->kind = kKindFormula;
    f.engine.recalcAll();
    // Every accepted case works out to 1: parentheses and ABS leave 1 alone, and 64 minus signs
    // cancel out. An odd depth for "-(" would show -1 instead.
    EXPECT_EQ(f.shown("A1"), c.ok ? "1" : "=ERRO") << c.open << c.depth;
  }
}

TEST(FormulaReaderTest, TraceListsCallsInReversePolishOrder) {
  RecordedEvents events;
  Sheet sheet(events);
  Reporter reporter(events);
  FormulaRandom random;
  // Needs to be a named TodaySource: the evaluator keeps a reference to it, and a lambda passed
  // directly would be converted to a temporary that dies at the end of the declaration.
  TodaySource today = [] { return CalendarDate{}; };
  Evaluator evaluator(sheet, reporter, random, today);
  FormulaReader reader(reporter, evaluator);
  ReaderTrace trace;
  // One formula covers the ordering rules: the leading minus is applied to 1 before the
  // subtraction, the product comes before the subtraction that uses it, and the comparison comes
  // last.
  ASSERT_TRUE(reader.evaluateFormula("-1-B2*3<@SOMA(A1..A2)", FormulaReader::Mode::kTrace, &trace));
  std::string calls;
  for (const TracedCall& call : trace.calls) {
    // Only the kind and `a` are written down, so 1 and 3 both appear as 0:0, and A1 and A2 both as
    // 2:1, their column. Rows, arities and number values are not checked here.
    calls += std::to_string(call.kind) + ":" + std::to_string(call.a) + " ";
  }
  // 1, neg, B2, 3, *, -, A1, A2, SOMA, <
  EXPECT_EQ(calls, "0:0 3:5 2:2 0:0 3:3 3:2 2:1 2:1 4:32 3:14 ");
  EXPECT_TRUE(events.lines.empty());
}

}  // namespace
}  // namespace celunova
