// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formula_words.h"

#include <gtest/gtest.h>

#include "sheet/sheet_test_support.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// The phrases joined by " | ", UTF-8; "" when the formula gives none.
std::string wordsOf(SheetEngine& engine, std::string_view formula) {
  std::string all;
  for (const std::string& phrase : formulaPhrases(engine, formula))
    all += (all.empty() ? "" : " | ") + cp1252ToUtf8(phrase);
  return all;
}

// Written by hand as a Brazilian would read each formula to a colleague.
TEST(FormulaWords, ReadAsAPersonWould) {
  struct Case {
    const char* formula;  // without its "="
    const char* words;
  } const cases[] = {
      {"@SOMA(B2..B10)*2", "soma de B2 até B10 | vezes 2"},
      {"A1", "A1"},
      {"a3+B$2", "A3 mais B2"},
      {"1.5*C4/100", "1,5 vezes C4 dividido por 100"},
      {"A1-B1-C1", "A1 menos B1 menos C1"},
      // Only the parentheses the grouping needs are said.
      {"(A1+B1)*2", "abre parênteses A1 mais B1 fecha parênteses vezes 2"},
      {"A1-(B1-C1)", "A1 menos abre parênteses B1 menos C1 fecha parênteses"},
      {"(A1*2)+B1", "A1 vezes 2 mais B1"},
      {"(((A1)))", "A1"},
      {"-A1*2", "menos A1 vezes 2"},
      {"-(A1+B1)", "menos abre parênteses A1 mais B1 fecha parênteses"},
      // A function's argument ends its phrase.
      {"@RAIZ(A1)+1", "raiz quadrada de A1 | mais 1"},
      {"@RAIZ(A1+1)", "raiz quadrada de A1 mais 1"},
      {"2*@ABS(B3)", "2 vezes valor absoluto de B3"},
      {"@MEDIA(A1..A9)/@CONTA(A1..A9)", "média de A1 até A9 | dividido por contagem de A1 até A9"},
      {"@ELEV(2,A1+1)", "2 elevado a abre parênteses A1 mais 1 fecha parênteses"},
      {"@RESTO(A1,3)+1", "resto de A1 dividido por 3 | mais 1"},
      {"@HOJE", "data de hoje"},
      {"A1>=10", "A1 maior ou igual a 10"},
      {"A1<>\"sim\"", "A1 diferente de \"sim\""},
      {"\"\"", "texto vazio"},
      {"@ABS(1<2)", "valor absoluto de 1 menor que 2"},
      {"@max(b1..b2)-@min(b1..b2)", "máximo de B1 até B2 | menos mínimo de B1 até B2"},
  };
  SheetFixture f;
  for (const Case& c : cases)
    EXPECT_EQ(wordsOf(f.engine, c.formula), c.words) << c.formula;
}

TEST(FormulaWords, AFormulaThatDoesNotReadHasNoWords) {
  SheetFixture f;
  // The reading stops after A1: what it read is no formula.
  for (const char* formula : {"@SOMA(A1,A5)", "A1+", "A1 B1", "@FOO(1)", ""})
    EXPECT_EQ(wordsOf(f.engine, formula), "") << formula;
  // Nothing is reported while the words are made.
  EXPECT_EQ(f.events.joined(), "");
}

}  // namespace
}  // namespace celunova
