// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled fast path must give exactly what the reader gives: results,
// reports and their order. Random formulas over random inputs, computed once
// by the whole-sheet recalculation and once cell by cell through the reader.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sheet/formula_code.h"
#include "sheet/sheet_test_support.h"

namespace celunova {
namespace {

class FormulaGenerator {
 public:
  explicit FormulaGenerator(unsigned seed) : random_(seed) {}

  std::string formula() { return "=" + comparison(3); }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string comparison(int depth) {
    static const char* kOps[] = {"=", "<>", ">", ">=", "<", "<="};
    std::string text = additive(depth);
    if (pick(6) == 0) text += kOps[pick(6)] + additive(depth);
    return text;
  }
  std::string additive(int depth) {
    std::string text = (pick(5) == 0 ? "-" : "") + term(depth);
    while (pick(3) == 0)
      text += (pick(2) ? "+" : "-") + term(depth);
    return text;
  }
  std::string term(int depth) {
    std::string text = factor(depth);
    while (pick(3) == 0)
      text += (pick(2) ? "*" : "/") + factor(depth);
    return text;
  }
  std::string cell() {
    return std::string(1, static_cast<char>('A' + pick(3))) + std::to_string(1 + pick(5));
  }
  std::string factor(int depth) {
    // 16777216 is 2^24, the first whole number too large for kOpSmall; like 0.5 and 3.25 it
    // compiles to kOpNumber.
    static const char* kNumbers[] = {"0",   "1",   "2",    "0.5",     "3.25",
                                     "100", "170", "1000", "16777216"};
    // Pieces that can break the reading, such as an unclosed text or a stray bracket. A formula
    // whose reading fails compiles to kSlow.
    static const char* kJunk[] = {"#", "1.2.3", "\"open", "A0", "$", "@FOO", ",", ")", ""};
    // With depth left there are 12 choices: 0..5 are leaves, 6 and 7 brackets, 8..11 functions. At
    // depth 0 just the leaves remain, which ends the recursion.
    int choice = pick(depth > 0 ? 12 : 6);
    switch (choice) {
      case 0:
      case 1:
        return kNumbers[pick(9)];
      case 2:
      case 3:
        return cell();
      case 4:
        return pick(4) == 0 ? (pick(2) ? "\"txt\"" : "@HOJE") : kNumbers[pick(9)];
      case 5:
        return pick(8) == 0 ? kJunk[pick(9)] : cell();
      case 6:
      case 7:
        return "(" + additive(depth - 1) + ")";
      default:
        return function(depth - 1);
    }
  }
  std::string function(int depth) {
    const FunctionEntry& entry = kFunctionTable[pick(static_cast<int>(std::size(kFunctionTable)))];
    std::string text = "@" + std::string(entry.name);
    if (entry.arity == 0) return text;
    // The corners are drawn independently, so a block may run backwards, as in C4..A2.
    if (entry.arity == kArityBlock) return text + "(" + cell() + ".." + cell() + ")";
    text += "(" + comparison(depth);
    if (entry.arity == 2) text += "," + comparison(depth);
    return text + ")";
  }

  std::mt19937 random_;
};

// The same seed gives the same cells on both sheets. Numbers run from -5 to 5 in steps of 0.5, and
// choice 5 creates a cell but sets nothing in it.
void fillInputs(Sheet& sheet, unsigned seed) {
  std::mt19937 random(seed);
  static const char* kTexts[] = {"abc", "", "x"};
  for (int col = 1; col <= 3; ++col) {
    for (int row = 1; row <= 5; ++row) {
      int choice = static_cast<int>(random() % 6);
      if (choice == 0) continue;  // absent
      TCELULA* cell = sheet.createCell({col, row});
      if (choice <= 3) {
        cell->kind = kKindNumber;
        cell->value = static_cast<double>(static_cast<int>(random() % 21) - 10) / 2;
      } else if (choice == 4) {
        cell->kind = kKindAlpha;
        cell->text = kTexts[random() % 3];
      }
    }
  }
}

TEST(CompiledFormulaTest, FastPathMatchesTheReader) {
  for (unsigned round = 0; round < 20; ++round) {
    SheetFixture fast;
    SheetFixture slow;
    fillInputs(fast.sheet, round);
    fillInputs(slow.sheet, round);
    FormulaGenerator generator(round);
    for (int row = 1; row <= 40; ++row) {
      for (int col = 5; col <= 26; ++col) {
        // Drawn once and shared: a second call would advance the generator and give another
        // formula.
        std::string text = generator.formula();
        for (Sheet* sheet : {&fast.sheet, &slow.sheet}) {
          TCELULA* cell = sheet->createCell({col, row});
          // Setting the fields directly lets a formula that cannot be read reach the recalculation
          // too.
          cell->text = text;
          cell->kind = kKindFormula;
        }
      }
    }
    fast.engine.recalcAll();
    // Row by row from the left: RAND draws and reported events depend on the order of computing,
    // so both sheets must follow the same one.
    for (int row = 1; row <= 40; ++row) {
      for (int col = 5; col <= 26; ++col)
        slow.engine.recalcCell({col, row});
    }
    for (int row = 1; row <= 40; ++row) {
      for (int col = 5; col <= 26; ++col) {
        const TCELULA* a = static_cast<const Sheet&>(fast.sheet).cellAt({col, row});
        const TCELULA* b = static_cast<const Sheet&>(slow.sheet).cellAt({col, row});
        ASSERT_EQ(a->resultKind, b->resultKind) << a->text;
        ASSERT_EQ(a->resultText, b->resultText) << a->text;
        ASSERT_EQ(a->value, b->value) << a->text;
      }
    }
    ASSERT_EQ(fast.events.lines, slow.events.lines) << "round " << round;
  }
}

}  // namespace
}  // namespace celunova
