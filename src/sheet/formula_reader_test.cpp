// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_reader.h"

#include <gtest/gtest.h>

#include "sheet/sheet_test_support.h"

namespace celunova {
namespace {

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
};

TEST(FormulaReaderTest, CheckMode) {
  for (const ReadCase& c : kReadCases) {
    SheetFixture f;
    EXPECT_EQ(f.engine.checkFormula(c.formula), c.ok) << c.formula;
    EXPECT_EQ(f.events.joined(), c.events) << c.formula;
  }
}

TEST(FormulaReaderTest, TraceListsCallsInReversePolishOrder) {
  RecordedEvents events;
  Sheet sheet(events);
  Reporter reporter(events);
  FormulaRandom random;
  TodaySource today = [] { return CalendarDate{}; };
  Evaluator evaluator(sheet, reporter, random, today);
  FormulaReader reader(reporter, evaluator);
  ReaderTrace trace;
  ASSERT_TRUE(reader.evaluateFormula("-1-B2*3<@SOMA(A1..A2)", FormulaReader::Mode::kTrace, &trace));
  std::string calls;
  for (const TracedCall& call : trace.calls) {
    calls += std::to_string(call.kind) + ":" + std::to_string(call.a) + " ";
  }
  // 1, neg, B2, 3, *, -, A1, A2, SOMA, <
  EXPECT_EQ(calls, "0:0 3:5 2:2 0:0 3:3 3:2 2:1 2:1 4:32 3:14 ");
  EXPECT_TRUE(events.lines.empty());
}

}  // namespace
}  // namespace celunova
