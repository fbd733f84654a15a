// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include <random>

#include "sheet/recalc_twins.h"
#include "sheet/sheet_test_support.h"

namespace celunova {
namespace {

std::string name(int col, int row) {
  return Sheet::cellName({col, row});
}

TEST(RecalculationTest, FormulaReadingALaterFormulaIsCurrentAfterOnePass) {
  SheetFixture f;
  f.enter("A1", "=B1*2");
  f.engine.recalcAll();
  f.enter("B1", "=5");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "10");
  f.enter("B1", "=7");
  f.enter("C9", "=A1+B1");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "14");
  EXPECT_EQ(f.shown("C9"), "21");
  // Through a block, and through a reference that is the whole formula.
  f.enter("D1", "=@SOMA(D2..D4)");
  f.enter("D3", "=C9*2");
  f.enter("D2", "=D5");
  f.enter("D5", "7");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("D1"), "49");
}

TEST(RecalculationTest, ChangedNumbersReachEveryFormula) {
  SheetFixture f;
  f.enter("A1", "1");
  f.enter("B1", "=A1*2+1");
  f.enter("C1", "=B1+A1");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("C1"), "4");
  f.enter("A1", "10");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("C1"), "31");
  f.sheet.cellAt({1, 1})->value = 20;  // changed in place, as block operations do
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("C1"), "61");
}

TEST(RecalculationTest, FormulaTextChangedInPlaceIsReadAgain) {
  SheetFixture f;
  f.enter("A1", "=1+1");
  f.engine.recalcAll();
  f.sheet.cellAt({1, 1})->text = "=2+2";
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "4");
}

struct CycleCase {
  std::vector<std::pair<const char*, const char*>> cells;
  std::vector<std::pair<const char*, const char*>> shown;
};

const CycleCase kCycleCases[] = {
    {{{"A1", "=A1+1"}}, {{"A1", "=ERRO"}}},
    {{{"A1", "=B1+1"}, {"B1", "=A1+1"}, {"C1", "=A1*2"}},
     {{"A1", "=ERRO"}, {"B1", "=ERRO"}, {"C1", "=ERRO"}}},
    {{{"A1", "=B1"}, {"B1", "=A1"}}, {{"A1", "=ERRO"}, {"B1", "=ERRO"}}},
    {{{"A1", "=A1"}}, {{"A1", "=ERRO"}}},
    // A formula that only refers to a cycle stands for it.
    {{{"A1", "=B1+1"}, {"B1", "=A1"}, {"C1", "=B1"}, {"D1", "=C1"}},
     {{"A1", "=ERRO"}, {"B1", "=ERRO"}, {"C1", "=ERRO"}, {"D1", "=ERRO"}}},
    {{{"A2", "=@SOMA(A1..A3)"}, {"A1", "1"}}, {{"A2", "=ERRO"}}},
    // CONTA does not read its cells.
    {{{"A1", "=@CONTA(A1..B3)"}, {"B1", "=A1+1"}}, {{"A1", "6"}, {"B1", "7"}}},
    // A cycle further down a chain spoils only the cells that read it.
    {{{"A1", "=A2+1"}, {"A2", "=A3+1"}, {"A3", "=A2+1"}, {"B1", "=5"}, {"B2", "=B1+A9"}},
     {{"A1", "=ERRO"}, {"A2", "=ERRO"}, {"A3", "=ERRO"}, {"B1", "5"}, {"B2", "5"}}},
};

TEST(RecalculationTest, CyclesEndAsErro) {
  for (const CycleCase& c : kCycleCases) {
    SheetFixture f;
    for (const auto& [cell, text] : c.cells)
      ASSERT_TRUE(f.enter(cell, text)) << text;
    f.engine.recalcAll();
    for (const auto& [cell, shown] : c.shown)
      EXPECT_EQ(f.shown(cell), shown) << c.cells[0].second;
    f.engine.recalcAll();
    for (const auto& [cell, shown] : c.shown)
      EXPECT_EQ(f.shown(cell), shown) << c.cells[0].second;
  }
}

TEST(RecalculationTest, LongChainsNeitherOverflowNorRepeat) {
  SheetFixture f;
  for (int row = 1; row < kSheetRows; ++row) {
    f.enter(name(1, row), "=" + name(1, row + 1) + "+1");
  }
  f.enter(name(1, kSheetRows), "1");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "50000");
  EXPECT_EQ(f.shown("A49999"), "2");
  // The same chain closed into a cycle.
  f.enter(name(1, kSheetRows), "=A1");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "=ERRO");
  EXPECT_EQ(f.shown("A50000"), "=ERRO");
}

TEST(RecalculationTest, ReportsComeInReadingOrderOnceWhenACellBecomesAnError) {
  SheetFixture f;
  // A1 is computed after A2, which it reads, but is reported first.
  f.enter("A1", "=A2+(1/0)");
  f.enter("A2", "=@LN(0)");
  f.enter("B3", "=1+");  // alpha: never computed
  f.enter("C3", "=1/0");
  f.events.lines.clear();
  f.engine.recalcAll();
  EXPECT_EQ(f.events.joined(), "tone; PLCARINV 9; tone; tone");
  EXPECT_EQ(f.events.failed, (std::vector<std::string>{"A1", "A2", "C3"}));
  EXPECT_EQ(f.events.recalculations, 1);
  // Already "=ERRO": quiet, whether computed again or not.
  f.events.lines.clear();
  f.enter("A2", "=@LN(0)");
  f.engine.recalcAll();
  f.engine.recalcAll(RecalcScope::kWhole);
  EXPECT_EQ(f.events.joined(), "");
}

struct BreakCase {
  const char* cell;  // entered with a recalculation
  const char* text;
  const char* events;
  std::vector<std::string> failed;
};

// A1 =1/B1 and E1 =F1*2+1 over B1 = 1 and F1 = 2, then the entries in turn.
const BreakCase kBreakCases[] = {
    {"B1", "0", "tone", {"A1"}},
    {"B1", "0", "", {}},  // A1 was "=ERRO" already
    {"B1", "2", "", {}},
    {"B1", "0", "tone", {"A1"}},
    {"F1", "x", "PLERREXP 6", {"E1"}},
    // The cell entered is heard each time, with its column alone.
    {"D1", "=1/0+2", "tone; PLERREXP 5", {}},
    {"D1", "=1/0+2", "tone; PLERREXP 5", {}},
    // A reader that fails without a report of its own stays silent.
    {"B1", "1", "", {}},
    {"B1", "=1/0", "tone", {}},
    {"B1", "=1/0", "tone", {}},
};

TEST(RecalculationTest, OnlyWhatAChangeBreaksIsHeard) {
  SheetFixture f;
  f.enter("A1", "=1/B1");
  f.enter("B1", "1");
  f.enter("E1", "=F1*2+1");
  f.enter("F1", "2");
  f.engine.recalcAll();
  for (const BreakCase& c : kBreakCases) {
    f.events.lines.clear();
    f.events.failed.clear();
    f.engine.enterCellText(place(c.cell), c.text, EntryRecalc::kAlways);
    EXPECT_EQ(f.events.joined(), c.events) << c.cell << " " << c.text;
    EXPECT_EQ(f.events.failed, c.failed) << c.cell << " " << c.text;
  }
}

TEST(RecalculationTest, CycleMembersReportAsFailingCells) {
  SheetFixture f;
  f.enter("A1", "=B1*2+1");
  f.enter("B1", "=A1");
  f.events.lines.clear();
  f.engine.recalcAll();
  EXPECT_EQ(f.events.joined(), "PLERREXP 6");
}

TEST(RecalculationTest, ChangedResultsAreListedInComputingOrder) {
  SheetFixture f;
  f.enter("C1", "=B1+A1");
  f.enter("B1", "=A1*2+1");
  f.enter("A1", "1");
  f.enter("D1", "=5");
  f.enter("A2", "=1/A1");
  f.enter("B2", "=A1");
  f.engine.recalcAll();
  // First results are not changes.
  EXPECT_TRUE(f.events.changes.empty());
  f.enter("A1", "10");
  f.engine.recalcAll();
  EXPECT_EQ(f.events.changes,
            (std::vector<std::string>{"B1 3>21", "C1 4>31", "A2 1>0.1", "B2 1>10"}));
  f.events.changes.clear();
  f.enter("A1", "0");
  f.enter("D1", "=C1");  // re-entered: its earlier result counts
  f.engine.recalcAll();
  EXPECT_EQ(f.events.changes, (std::vector<std::string>{"B1 21>1", "C1 31>1", "D1 5>=B1+A1",
                                                        "A2 0.1>=ERRO", "B2 10>0"}));
  f.events.changes.clear();
  // A cycle made: every member changes to "=ERRO", then what reads them.
  f.enter("A1", "=C1");
  f.engine.recalcAll();
  EXPECT_EQ(f.events.changes, (std::vector<std::string>{"C1 1>=ERRO", "B1 1>=ERRO",
                                                        "D1 =B1+A1>=ERRO", "B2 0>=ERRO"}));
  f.events.changes.clear();
  f.engine.recalcAll();
  EXPECT_TRUE(f.events.changes.empty());
  // A sheet filled anew is computed for the first time.
  f.sheet.clearAllCells();
  f.enter("A1", "=2");
  f.engine.recalcAll();
  EXPECT_TRUE(f.events.changes.empty());
}

// Random texts over a 4 x 6 corner: numbers, texts, empty, formulas reading
// cells and blocks of the corner (cycles come and go), RAND, HOJE, formulas
// that fail to read or to compute.
class EditGenerator {
 public:
  explicit EditGenerator(unsigned seed) : random_(seed) {}
  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  CellPlace place() { return {1 + pick(4), 1 + pick(6)}; }
  std::string cell() { return Sheet::cellName(place()); }
  std::string text() {
    switch (pick(10)) {
      case 0:
        return std::to_string(pick(5));
      case 1:
        return pick(2) ? "" : "abc";
      case 2:
        return "=" + cell();
      case 3:
        return "=@SOMA(" + cell() + ".." + cell() + ")";
      case 4:
        return pick(3) ? "=@RAND(9)+" + cell() : "=@HOJE";
      case 5:
        return pick(2) ? "=1/" + cell() : "=" + cell() + "+(1/0)";
      case 6:
        return "=" + cell() + "*2+";
      default:
        return "=" + cell() + "+" + cell();
    }
  }

 private:
  std::mt19937 random_;
};

TEST(RecalculationTest, ReachedFormulasEndAsTheWholeSheetDoes) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    RecalcTwins twins;
    EditGenerator edits(seed);
    for (int step = 0; step < 80; ++step) {
      const int kind = edits.pick(20);
      const CellPlace place = edits.place();
      if (kind == 0) {
        twins.clear();
      } else if (kind == 1) {
        twins.setValue(place, edits.pick(4));
        twins.recalc();
      } else if (kind <= 4) {
        twins.store(place, edits.text());
        if (kind == 4) twins.recalc();
      } else {
        twins.enter(place, edits.text());
      }
      const std::string difference = twins.difference(4, 6);
      ASSERT_EQ(difference, "") << "seed " << seed << " step " << step;
    }
  }
}

TEST(RecalculationTest, RecalcCellComputesOneCell) {
  SheetFixture f;
  f.enter("A1", "=B1+1");
  f.enter("B1", "2");
  f.engine.recalcCell({1, 1});
  EXPECT_EQ(f.shown("A1"), "3");
  f.engine.recalcCell({2, 1});  // not a formula: left alone
  EXPECT_EQ(f.shown("B1"), "2");
  EXPECT_EQ(f.events.recalculations, 0);
}

TEST(RecalculationTest, ClearedSheetHasNoFormulasLeft) {
  SheetFixture f;
  f.enter("A1", "=1/0");
  f.engine.recalcAll();
  f.sheet.clearAllCells();
  f.events.lines.clear();
  f.engine.recalcAll();
  EXPECT_TRUE(f.events.lines.empty());
  f.enter("A1", "=2");
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "2");
}

TEST(RecalculationTest, FormulaKindFromAFileIsComputed) {
  SheetFixture f;
  TCELULA* cell = f.sheet.createCell({1, 1});
  cell->text = "=3*3";
  cell->kind = kKindFormula;
  TCELULA* bad = f.sheet.createCell({1, 2});
  bad->text = "=3*";
  bad->kind = kKindFormula;
  f.engine.recalcAll();
  EXPECT_EQ(f.shown("A1"), "9");
  EXPECT_EQ(f.shown("A2"), "=ERRO");
  EXPECT_EQ(f.events.joined(), "PLERREXP 3");
}

}  // namespace
}  // namespace celunova
