// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/number_reading.h"

#include <gtest/gtest.h>

#include "text/cp1252.h"

namespace celunova::tts {
namespace {

// Pins down the exact wording of numbers, blanks included, through tables of value and expected
// text. The three tests go from a single group of digits to whole cardinals and then to ordinals
// with their gender. Results are converted from cp1252 to UTF-8 first, because the expected words
// are written in UTF-8.
TEST(NumberReadingTest, GroupsOfThreeDigits) {
  struct Case {
    const char* digits;
    const char* words;
  } cases[] = {
      {"000", ""},
      {"001", "um"},
      {"010", "dez"},
      {"013", "treze"},
      {"020", "vinte"},
      {"021", "vinte e um"},
      {"100", "cem"},
      {"101", "cento e um"},
      {"115", "cento e quinze"},
      {"200", "duzentos"},
      {"250", "duzentos e cinqüenta"},
      {"999", "novecentos e noventa e nove"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp1252ToUtf8(groupWords(c.digits)), c.words) << c.digits;
}

TEST(NumberReadingTest, CardinalsJoinTheLastGroupAsBraziliansDo) {
  struct Case {
    int64_t value;
    // A value that ends in a scale word keeps that word's blank, hence "mil " and "um milhão ". An
    // "e" goes before the last group when it is at most 100 or a round hundred: 1005 and 1200 take
    // it, 1234 does not.
    const char* words;
  } cases[] = {
      {0, "zero"},
      {21, "vinte e um"},
      {100, "cem"},
      {105, "cento e cinco"},
      {1000, "mil "},
      {1005, "mil e cinco"},
      {1021, "mil e vinte e um"},
      {1100, "mil e cem"},
      {1200, "mil e duzentos"},
      {1234, "mil duzentos e trinta e quatro"},
      {1520, "mil quinhentos e vinte"},
      {2000, "dois mil "},
      {21000, "vinte e um mil "},
      {100000, "cem mil "},
      {1000000, "um milhão "},
      {2000000, "dois milhões "},
      {1000100, "um milhão e cem"},
      {1200000, "um milhão e duzentos mil "},
      {1250000, "um milhão duzentos e cinqüenta mil "},
      {2001005, "dois milhões mil e cinco"},
      {1000000000, "um bilhão "},
      {3000000000000, "três trilhões "},
      {999999999999999,
       "novecentos e noventa e nove trilhões novecentos e noventa e nove bilhões novecentos e "
       "noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa e nove"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp1252ToUtf8(cardinalWords(c.value)), c.words) << c.value;
}

TEST(NumberReadingTest, OrdinalsUpTo1999ThenCardinals) {
  struct Case {
    int64_t value;
    // Makes no difference for 0 or from 2000 on, where ordinalWords returns before using it.
    Gender gender;
    const char* words;
  } cases[] = {
      {0, Gender::kMasculine, "zero"},
      {1, Gender::kMasculine, "primeiro"},
      {2, Gender::kFeminine, "segunda"},
      {10, Gender::kMasculine, "décimo"},
      {22, Gender::kFeminine, "vigésima segunda"},
      {105, Gender::kMasculine, "centésimo quinto"},
      {1999, Gender::kMasculine, "milésimo nongentésimo nonagésimo nono"},
      {1000, Gender::kFeminine, "milésima"},
      {2000, Gender::kMasculine, "dois mil "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp1252ToUtf8(ordinalWords(c.value, c.gender)), c.words) << c.value;
}

}  // namespace
}  // namespace celunova::tts
