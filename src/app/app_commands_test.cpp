// SPDX-License-Identifier: GPL-3.0-or-later
// The pure rules under the sheet's commands: percentage formulas, cell
// names, search matches and number texts.
#include <gtest/gtest.h>

#include "app/cell_commands.h"
#include "app/cell_search.h"
#include "app/formula_assistant.h"
#include "app/number_text.h"
#include "sheet/cell.h"

namespace celunova {
namespace {

// Calls the rules directly with literal values, so no App, console or sheet is needed. The tables
// also record where the readers differ: percentages and searches take a decimal comma, while
// parseRealNumber refuses it. Limits are tested on both sides, such as 999 against 1000 percent
// and row 50000 against 50001.
TEST(PercentageFormula, FormDependsOnTheTypedDigits) {
  struct Case {
    const char* percent;
    const char* formula;
  } const cases[] = {
      {"5", "=(A1*0.05)"},
      {"05", "=(A1*0.005)"},
      {"20", "=(C4*0.20)"},
      {"7", "=(C4*0.07)"},
      {"250", "=(C4*250)/100"},
      {"0", "=(A1*0)/100"},
      {"999", "=(A1*999)/100"},
      {"abc", "=(A1*abc)/100"},
      // Answers that are not whole numbers still give formulas that read.
      {"12.5", "=(A1*12.5)/100"},
      {"12,5", "=(A1*12.5)/100"},
      {"5.5", "=(A1*5.5)/100"},
      {"-3", "=(A1*(-3))/100"},
  };
  for (const Case& c : cases) {
    // The cell name is cut out of the expected formula: "=(C4*0.20)" gives "C4". Rows of the table
    // must therefore use names of exactly two characters.
    const std::string value = std::string(c.formula).substr(2, 2);
    EXPECT_EQ(percentageFormula(value, c.percent), std::optional<std::string>(c.formula))
        << c.percent;
  }
  // Four digits are refused, though 999 still gives a formula.
  EXPECT_EQ(percentageFormula("A1", "1000"), std::nullopt);
}

TEST(ParseCellName, LetterThenRowOnTheSheet) {
  EXPECT_EQ(parseCellName("b7")->col, 2);
  EXPECT_EQ(parseCellName("b7")->row, 7);
  EXPECT_EQ(parseCellName("Z50000")->col, 26);
  // "B0" and "B50001" lie just outside the rows, and "[" is the character right after "Z", so it
  // tests the upper end of the letters.
  for (const char* bad : {"7B", "B0", "B50001", "B", "B 7", "B7x", "", "[1", "B-1"})
    EXPECT_FALSE(parseCellName(bad)) << bad;
}

TEST(CellMatches, NumbersExactlyTextsInside) {
  TCELULA number;
  number.kind = kKindNumber;
  number.value = 12.5;
  EXPECT_TRUE(cellMatches(number, "12,5"));
  EXPECT_TRUE(cellMatches(number, " 12.5 "));
  // A number must match as a whole: "12" is only the beginning of 12.5.
  EXPECT_FALSE(cellMatches(number, "12"));
  TCELULA formula;
  formula.kind = kKindFormula;
  formula.text = "=@SOMA(A1..A3)";
  formula.value = 1234.5;
  EXPECT_TRUE(cellMatches(formula, "SOMA"));
  // A formula is searched in its text and also in its result, where part of the number is enough:
  // "34,5" lies inside 1234,5.
  EXPECT_TRUE(cellMatches(formula, "34,5"));
  EXPECT_FALSE(cellMatches(formula, "soma"));
  TCELULA text;
  text.kind = kKindAlpha;
  text.text = "Banana";
  EXPECT_TRUE(cellMatches(text, "nan"));
  EXPECT_FALSE(cellMatches(text, "ban"));
}

TEST(NumberText, GeneralFormAndStrictReaders) {
  EXPECT_EQ(generalNumberText(1.5), "1.5");
  EXPECT_EQ(generalNumberText(3), "3");
  // The sum is slightly more than 0.3 as a double, so the text has to be rounded.
  EXPECT_EQ(generalNumberText(0.1 + 0.2), "0.3");
  EXPECT_EQ(generalNumberText(-0.0), "0");
  // Blanks around the number are accepted, and the upper limit is included.
  EXPECT_EQ(parseWholeNumber(" 8 ", 0, 8), 8);
  EXPECT_EQ(parseWholeNumber("9", 0, 8), std::nullopt);
  EXPECT_EQ(parseWholeNumber("3x", 0, 8), std::nullopt);
  EXPECT_EQ(parseRealNumber("0.5"), 0.5);
  EXPECT_EQ(parseRealNumber("1,5"), std::nullopt);
  EXPECT_EQ(parseRealNumber("inf"), std::nullopt);
  EXPECT_EQ(parseRealNumber(""), std::nullopt);
}

}  // namespace
}  // namespace celunova
