// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_formula.h"

#include <gtest/gtest.h>

#include "sheet/formula_tokens.h"

namespace celunova {
namespace {

// Tests the translations by their resulting text, with tables of inputs and expected outputs for
// each direction and round trips that must give the first formula back. Refusals sit in the same
// tables as translations: shown() turns nullopt into this marker, so one string comparison covers
// both outcomes. Further tests cover nesting limits and the moving of shared formulas.
// SCOPED_TRACE names the formula at hand when a row fails.
constexpr const char* kNone = "<none>";

std::string shown(const std::optional<std::string>& text) {
  return text ? *text : kNone;
}

// Some rows show where the languages differ. Our leading minus covers the whole product, so
// =-A1*B1 needs parentheses in office text. A comparison that is the whole formula is wrapped in
// IF to give 1 or 0, but one inside ABS goes out bare. Functions without a direct counterpart,
// such as @CONTA, become expressions.
TEST(OfficeFormula, OursInBothDialects) {
  const struct {
    const char* ours;
    const char* ooxml;
    const char* odf;
  } kCases[] = {
      {"=@SOMA(A1..B3)", "SUM(A1:B3)", "of:=SUM([.A1:.B3])"},
      {"=@media($A$1..a$9)", "AVERAGE($A$1:A$9)", "of:=AVERAGE([.$A$1:.A$9])"},
      {"=A1+B$2*3", "A1+B$2*3", "of:=[.A1]+[.B$2]*3"},
      {"=-1-2-3", "-1-2-3", "of:=-1-2-3"},
      {"=-A1*B1", "-(A1*B1)", "of:=-([.A1]*[.B1])"},
      {"=(1+2)*3", "(1+2)*3", "of:=(1+2)*3"},
      {"=1-(2-3)", "1-(2-3)", "of:=1-(2-3)"},
      {"=8/(4/2)", "8/(4/2)", "of:=8/(4/2)"},
      {"=A1>2", "IF(A1>2,1,0)", "of:=IF([.A1]>2;1;0)"},
      {"=@ABS(1<2)", "ABS(1<2)", "of:=ABS(1<2)"},
      {"=@ELEV(2,10)", "POWER(2,10)", "of:=POWER(2;10)"},
      {"=@POW(A1,0.5)", "POWER(A1,0.5)", "of:=POWER([.A1];0.5)"},
      {"=@RAIZ(B2)+@SQRT(B3)", "SQRT(B2)+SQRT(B3)", "of:=SQRT([.B2])+SQRT([.B3])"},
      {"=@ARRED(A1)", "ROUND(A1,0)", "of:=ROUND([.A1];0)"},
      {"=@CONTA(A1..B3)", "ROWS(A1:B3)*COLUMNS(A1:B3)", "of:=ROWS([.A1:.B3])*COLUMNS([.A1:.B3])"},
      {"=@FRAC(A1*2)", "A1*2-TRUNC(A1*2)", "of:=[.A1]*2-TRUNC([.A1]*2)"},
      {"=@RAND(6)", "INT(RAND()*TRUNC(ABS(6)))", "of:=INT(RAND()*TRUNC(ABS(6)))"},
      {"=@HOJE", "TEXT(TODAY(),\"dd/mm/yyyy\")", "of:=TEXT(TODAY();\"dd/mm/yyyy\")"},
      {"=\"Olá\"", "\"Olá\"", "of:=\"Olá\""},
      {"=@LOG(100)+@LN(2)", "LOG10(100)+LN(2)", "of:=LOG10(100)+LN(2)"},
      {"=@RESTO(7,3)", "MOD(7,3)", "of:=MOD(7;3)"},
      {"=@SEN(A1)*@COS(A2)/@TAN(A3)", "SIN(A1)*COS(A2)/TAN(A3)",
       "of:=SIN([.A1])*COS([.A2])/TAN([.A3])"},
      {"=@DESVIO(A1..A5)-@VAR(B1..B5)", "STDEV(A1:A5)-VAR(B1:B5)",
       "of:=STDEV([.A1:.A5])-VAR([.B1:.B5])"},
      {"=@MAX(A1..A5)-@MIN(A1..A5)", "MAX(A1:A5)-MIN(A1:A5)", "of:=MAX([.A1:.A5])-MIN([.A1:.A5])"},
      {"=@FAT(5)+@SINAL(A1)+@TRUNC(A2)", "FACT(5)+SIGN(A1)+TRUNC(A2)",
       "of:=FACT(5)+SIGN([.A1])+TRUNC([.A2])"},
      {"=@ARCCOS(1)+@ARCSEN(0)+@ARCTAN(1)+@EXP(1)", "ACOS(1)+ASIN(0)+ATAN(1)+EXP(1)",
       "of:=ACOS(1)+ASIN(0)+ATAN(1)+EXP(1)"},
      {"abc", kNone, kNone},
      {"=1+", kNone, kNone},
      {"=@SOMA(A1,A5)", kNone, kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.ours);
    EXPECT_EQ(shown(officeFormulaText(c.ours, FormulaDialect::kOoxml)), c.ooxml);
    EXPECT_EQ(shown(officeFormulaText(c.ours, FormulaDialect::kOdf)), c.odf);
  }
}

// The expected texts show the rules of this direction. "^" becomes nested @ELEV calls grouped from
// the left, and a SUM of several arguments becomes a sum of terms in parentheses. Whole columns
// and rows are cut to our sheet, A to Z and 1 to 50000, with the added coordinates made absolute;
// AA1 and A50001 lie outside it and give nothing.
TEST(OfficeFormula, OoxmlInOurs) {
  const struct {
    const char* ooxml;
    const char* ours;
  } kCases[] = {
      {"SUM(A1:B3)", "=@SOMA(A1..B3)"},
      {"sum( a1:b3 )", "=@SOMA(A1..B3)"},
      {"SUM(A1:A3,B1,5)", "=(@SOMA(A1..A3)+@SOMA(B1..B1)+5)"},
      {"SUM(A1)*2", "=@SOMA(A1..A1)*2"},
      {"AVERAGE($A$1:A$9)", "=@MEDIA($A$1..A$9)"},
      {"_xlfn.STDEV.S(A1:A3)+_xlfn.VAR.S(A1:A3)", "=@DESVIO(A1..A3)+@VAR(A1..A3)"},
      {"A1^2", "=@ELEV(A1,2)"},
      {"-2^2", "=@ELEV(-2,2)"},
      {"2^3^2", "=@ELEV(@ELEV(2,3),2)"},
      {"50%", "=(50/100)"},
      {"1+-2", "=1+(-2)"},
      {"-A1*B1", "=(-A1)*B1"},
      {"-(A1*B1)", "=-A1*B1"},
      {"1.5E3+.5", "=1500+0.5"},
      {"1E-7", "=0.0000001"},
      {"SUM(A:A)", "=@SOMA(A$1..A$50000)"},
      {"SUM($B:C)", "=@SOMA($B$1..C$50000)"},
      {"SUM(1:2)", "=@SOMA($A1..$Z2)"},
      {"IF(A1>2,1,0)", "=A1>2"},
      {"A1<>2", "=A1<>2"},
      {"ABS(IF(A1<=2,1,0))", "=@ABS(A1<=2)"},
      {"ROWS(A1:B3)*COLUMNS(A1:B3)", "=@CONTA(A1..B3)"},
      {"TEXT(TODAY(),\"DD/MM/YYYY\")", "=@HOJE"},
      {"INT(RAND()*TRUNC(ABS(A1)))", "=@RAND(A1)"},
      {"ROUND(A1,0)+ROUND(A2)", "=@ARRED(A1)+@ARRED(A2)"},
      {"TRUNC(A1,0)", "=@TRUNC(A1)"},
      {"LOG(100)+LOG(100,10)+LOG10(100)", "=@LOG(100)+@LOG(100)+@LOG(100)"},
      {"TRUE+FALSE", "=1+0"},
      {"\"Olá\"", "=\"Olá\""},
      {"A1*2-TRUNC(A1*2)", "=A1*2-@TRUNC(A1*2)"},
      {"ROUND(A1,2)", kNone},
      {"LOG(8,2)", kNone},
      {"MAX(A1:A3,B1:B3)", kNone},
      {"Sheet2!A1", kNone},
      {"'Minha folha'!A1", kNone},
      {"A1&B1", kNone},
      {"(A1>2)*3", kNone},
      {"IF(A1>2,\"a\",\"b\")", kNone},
      {"VLOOKUP(A1,B1:C9,2)", kNone},
      {"AA1", kNone},
      {"A50001", kNone},
      {"A0", kNone},
      {"#DIV/0!", kNone},
      {"{1,2}", kNone},
      {"\"a\"\"b\"", kNone},
      {"Taxa*2", kNone},
      {"A1:B2 B1:C2", kNone},
      {"SUM(A1:B2:C3)", kNone},
      {"ROUND(A1,)", kNone},
      {"", kNone},
      {"(1", kNone},
      {"SUM(A1:A3", kNone},
      {"\"open", kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.ooxml);
    EXPECT_EQ(shown(ourFormulaText(c.ooxml, FormulaDialect::kOoxml)), c.ours);
  }
}

// The prefix selects the syntax, so the msoxl row has bare references while "of:=A1" is refused
// for want of brackets. The last row fails because it has no "=" at all.
TEST(OfficeFormula, OdfInOurs) {
  const struct {
    const char* odf;
    const char* ours;
  } kCases[] = {
      {"of:=SUM([.A1:.B3])", "=@SOMA(A1..B3)"},
      {"of:=ROUND([.A1];0)", "=@ARRED(A1)"},
      {"of:=IF([.A1]>2;1;0)", "=A1>2"},
      {"of:=SUM([.A:.A])", "=@SOMA(A$1..A$50000)"},
      {"of:=[.$A$1]*TRUE()", "=$A$1*1"},
      {"oooc:=SUM([.A1:.A3])", "=@SOMA(A1..A3)"},
      {"msoxl:=SUM(A1:A3)", "=@SOMA(A1..A3)"},
      {"of:=TEXT(TODAY();\"dd/mm/yyyy\")", "=@HOJE"},
      {"of:=[$Planilha2.A1]", kNone},
      {"of:=[.A1]", "=A1"},
      {"of:=A1", kNone},
      {"of:=[.A1]![.A2]", kNone},
      {"of:=[.#REF!]", kNone},
      {"xyz:=1", kNone},
      {"SUM([.A1])", kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.odf);
    EXPECT_EQ(shown(ourFormulaText(c.odf, FormulaDialect::kOdf)), c.ours);
  }
}

// Every function of ours goes out and comes back; synonyms come back under
// their first name.
TEST(OfficeFormula, EveryFunctionGoesOutAndComesBack) {
  for (const FunctionEntry& f : kFunctionTable) {
    // @FRAC goes out as a subtraction with TRUNC, and that comes back as the same subtraction and
    // not as @FRAC, so it cannot pass this round trip.
    if (f.code == kFnFrac) continue;
    // A function without arguments keeps this form, with no parentheses, as in =@HOJE.
    std::string call = "=@" + std::string(f.name);
    if (f.arity == 1) call += "(A1)";
    // The absolute second argument makes the round trip check the dollar signs as well.
    if (f.arity == 2) call += "(A1,$B$2)";
    if (f.arity == kArityBlock) call += "(A1..B3)";
    std::string expected = call;
    for (const FunctionEntry& g : kFunctionTable) {
      if (g.code == f.code) {
        // Position 2 skips "=@", so only the name is replaced, by that of the first table entry
        // with the same code.
        expected.replace(2, f.name.size(), g.name);
        break;
      }
    }
    for (FormulaDialect dialect : {FormulaDialect::kOoxml, FormulaDialect::kOdf}) {
      SCOPED_TRACE(call);
      const std::optional<std::string> office = officeFormulaText(call, dialect);
      // ASSERT leaves the test here on nullopt, before *office is read below.
      ASSERT_TRUE(office);
      EXPECT_EQ(shown(ourFormulaText(*office, dialect)), expected) << *office;
    }
  }
}

// The result must match character for character, so the list holds formulas already in the form
// that the way back writes. For example, =-A1*B1 goes out as -(A1*B1) and returns without the
// parentheses.
TEST(OfficeFormula, ExpressionsGoOutAndComeBack) {
  for (const char* formula :
       {"=-1-2-3", "=(1+2)*3", "=A1>2", "=@ABS(1<2)", "=-A1*B1", "=$A$1+B$2-$C3", "=1-(2-3)",
        "=\"texto\"", "=@SOMA(A1..A3)/@CONTA(A1..A3)", "=-(-A1)", "=2.5*0.001"}) {
    for (FormulaDialect dialect : {FormulaDialect::kOoxml, FormulaDialect::kOdf}) {
      SCOPED_TRACE(formula);
      const std::optional<std::string> office = officeFormulaText(formula, dialect);
      ASSERT_TRUE(office);
      EXPECT_EQ(shown(ourFormulaText(*office, dialect)), formula) << *office;
    }
  }
}

// 5000 levels are far beyond the reader's limit of 64, so the reading must end in nullopt and not
// in a stack overflow.
TEST(OfficeFormula, DeepNestingFailsWithoutHarm) {
  const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_FALSE(ourFormulaText(deep, FormulaDialect::kOoxml));
  EXPECT_FALSE(ourFormulaText("of:=" + deep, FormulaDialect::kOdf));
  // Signs nest without parentheses and take another recursive path in the reader, so they are
  // tried separately.
  std::string negations(5000, '-');
  EXPECT_FALSE(ourFormulaText(negations + "1", FormulaDialect::kOoxml));
  // The same depth in the other direction goes through the reader of our own formulas.
  EXPECT_FALSE(officeFormulaText("=" + deep, FormulaDialect::kOoxml));
  // Each "%" is one level of ours: 64 still read, 65 do not.
  EXPECT_TRUE(ourFormulaText("2" + std::string(64, '%'), FormulaDialect::kOoxml));
  EXPECT_FALSE(ourFormulaText("2" + std::string(65, '%'), FormulaDialect::kOoxml));
}

// Only relative coordinates move: three rows down, A1 becomes A4 and $D1 becomes $D4, while C$1
// stays. A:A moves by columns but ignores the 5 rows, as it has no row. One step left of or above
// A1 leaves the sheet and gives nothing.
TEST(OfficeFormula, SharedFormulasShiftTheirRelativeReferences) {
  const struct {
    const char* body;
    int dcol, drow;
    const char* shifted;
  } kCases[] = {
      {"A1*2+$B$1+C$1+$D1", 0, 3, "A4*2+$B$1+C$1+$D4"},
      {"SUM(A1:A3)", 1, 0, "SUM(B1:B3)"},
      {"SUM(A:A)", 2, 5, "SUM(C:C)"},
      {"A1", -1, 0, kNone},
      {"A1", 0, -1, kNone},
      {"Sheet2!A1", 0, 1, kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(shown(shiftedOfficeFormula(c.body, c.dcol, c.drow)), c.shifted);
  }
}

}  // namespace
}  // namespace celunova
