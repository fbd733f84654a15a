// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/number_words.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "text/blanks.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Written by hand from Brazilian usage: "e" inside each group of three, and
// before the last group only when that group is below one hundred or a whole
// hundred; "mil" without "um".
TEST(NumberWords, AsBraziliansSayThem) {
  // The expected words are UTF-8 and without a closing blank, so the loop below converts and trims
  // each result before comparing. The values sit around the points where the joining changes: 1100
  // takes an "e", 1101 does not, and 1001 does again.
  struct Case {
    int64_t n;
    const char* words;
  } cases[] = {
      {0, "zero"},
      {7, "sete"},
      {15, "quinze"},
      {16, "dezesseis"},
      {17, "dezessete"},
      {20, "vinte"},
      {21, "vinte e um"},
      {99, "noventa e nove"},
      {100, "cem"},
      {101, "cento e um"},
      {110, "cento e dez"},
      {123, "cento e vinte e tres"},
      {200, "duzentos"},
      {999, "novecentos e noventa e nove"},
      {1000, "mil"},
      {1001, "mil e um"},
      {1010, "mil e dez"},
      {1099, "mil e noventa e nove"},
      {1100, "mil e cem"},
      {1101, "mil cento e um"},
      {1200, "mil e duzentos"},
      {1234, "mil duzentos e trinta e quatro"},
      {1500, "mil e quinhentos"},
      {1999, "mil novecentos e noventa e nove"},
      {2000, "dois mil"},
      {2026, "dois mil e vinte e seis"},
      {2100, "dois mil e cem"},
      {10500, "dez mil e quinhentos"},
      {21000, "vinte e um mil"},
      {100000, "cem mil"},
      {100001, "cem mil e um"},
      {100100, "cem mil e cem"},
      {101000, "cento e um mil"},
      {110500, "cento e dez mil e quinhentos"},
      {999999, "novecentos e noventa e nove mil novecentos e noventa e nove"},
      {1000000, "um milhão"},
      {1000001, "um milhão e um"},
      {1000100, "um milhão e cem"},
      {1000101, "um milhão cento e um"},
      {1001000, "um milhão e mil"},
      {1001001, "um milhão mil e um"},
      {1100000, "um milhão e cem mil"},
      {1200000, "um milhão e duzentos mil"},
      {1234567, "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete"},
      {2000000, "dois milhões"},
      {2000500, "dois milhões e quinhentos"},
      {2500000, "dois milhões e quinhentos mil"},
      {21000000, "vinte e um milhões"},
      {999999999,
       "novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa e "
       "nove"},
      {1000000000, "um bilhão"},
      {1000000001, "um bilhão e um"},
      {1001000000, "um bilhão e um milhão"},
      {1500000000, "um bilhão e quinhentos milhões"},
      {2000000000, "dois bilhões"},
      {2345000000, "dois bilhões trezentos e quarenta e cinco milhões"},
      {3000050000, "tres bilhões e cinquenta mil"},  // the word of the file _tres
      {999999999999,
       "novecentos e noventa e nove bilhões novecentos e noventa e nove milhões novecentos e "
       "noventa e nove mil novecentos e noventa e nove"},
      {1000000000000, "um trilhão"},
      {1000000000001, "um trilhão e um"},
      {2000000000000, "dois trilhões"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp1252ToUtf8(trimBlanks(numberToWords(c.n))), c.words) << c.n;
}

// What a voice is handed: accents where Portuguese writes them, no blank at the end.
TEST(NumberWords, WrittenForAVoice) {
  // 3, 23 and 303 end in "três", where the recorded words have "tres". 1000 and 3000000 end in a
  // scale word and so show that its blank is gone.
  struct Case {
    int64_t n;
    const char* words;
  } const cases[] = {
      {3, "três"},        {23, "vinte e três"},     {303, "trezentos e três"}, {1000, "mil"},
      {3000, "três mil"}, {50000, "cinquenta mil"}, {3000000, "três milhões"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp1252ToUtf8(numberInWrittenWords(c.n)), c.words) << c.n;
}

// Compares the raw cp1252 bytes with no trimming, unlike the table above. The blank belongs to the
// scale word, so 1000001, which ends in "um", has none at the end.
TEST(NumberWords, ScaleWordsEndWithABlank) {
  EXPECT_EQ(numberToWords(1000), "mil ");
  EXPECT_EQ(numberToWords(2000000),
            "dois milh\xF5"
            "es ");
  EXPECT_EQ(numberToWords(2500000),
            "dois milh\xF5"
            "es e quinhentos mil ");
  EXPECT_EQ(numberToWords(1000001), "um milh\xE3o e um");
}

// The same rules written another way: recursively over the scale groups.
std::string below1000(int n) {
  // Words for 1 to 999, without a closing blank; 0 gives an empty string, and reference() skips
  // such groups before calling. The empty table entries only keep each index equal to its digit.
  static const char* units[] = {"",      "um",   "dois", "tres", "quatro",
                                "cinco", "seis", "sete", "oito", "nove"};
  static const char* teens[] = {"dez",    "onze",      "doze",      "treze",   "quatorze",
                                "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
  static const char* tens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
  static const char* hundreds[] = {
      "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
      "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
  // Exactly one hundred has a word of its own; from 101 to 199 the table's "cento" is used.
  if (n == 100) return "cem";
  std::vector<std::string> parts;
  if (n >= 100) parts.push_back(hundreds[n / 100]);
  const int rest = n % 100;
  // Ten to nineteen are single words, so they replace both the tens and the units part. 115 gives
  // "cento" and "quinze", joined below as "cento e quinze".
  if (rest >= 10 && rest < 20) {
    parts.push_back(teens[rest - 10]);
  } else {
    if (rest >= 20) parts.push_back(tens[rest / 10]);
    if (rest % 10) parts.push_back(units[rest % 10]);
  }
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i)
    out += (i ? " e " : "") + parts[i];
  return out;
}

// Splits n into five groups of three digits, from trillions down to units, and words each nonzero
// group by itself. It shares no code or tables with number_words.cpp, so an error there is not
// repeated here. Valid for 0 <= n < 10^15: above that, the % 1000 would drop the leading digits.
std::string reference(int64_t n) {
  if (n == 0) return "zero";
  static const char* one[] = {"trilh\xE3o ", "bilh\xE3o ", "milh\xE3o ", "mil "};
  static const char* many[] = {
      "trilh\xF5"
      "es ",
      "bilh\xF5"
      "es ",
      "milh\xF5"
      "es ",
      "mil "};
  std::vector<std::string> groups;
  int lastValue = 0;
  int64_t scale = 1000000000000;
  for (int g = 0; g < 5; ++g, scale /= 1000) {
    // For 2345000000 the five values are 0, 2, 345, 0, 0; the zero groups add no words, not even
    // their scale.
    const int v = static_cast<int>(n / scale % 1000);
    if (v == 0) continue;
    lastValue = v;
    // One thousand is "mil" without "um", while the larger scales keep it, as in "um milhão".
    if (g == 3 && v == 1) {
      groups.push_back("mil ");
    } else {
      // The last group has no scale word, and the test g < 4 also keeps the index inside the
      // four-entry tables. The plural depends on this group alone: 1 takes "milhão", 2 or more
      // "milhões".
      groups.push_back(below1000(v) +
                       (g < 4 ? std::string(" ") + (v == 1 ? one[g] : many[g]) : ""));
    }
  }
  // lastValue is the last group that is not zero, whatever its scale. 2500000 ends in 500, a whole
  // hundred, so it reads "dois milhões e quinhentos mil "; 1234 ends in 234 and gets no "e"
  // between its groups.
  const bool joined = lastValue < 100 || lastValue % 100 == 0;
  std::string out;
  for (size_t i = 0; i < groups.size(); ++i) {
    // No blank is needed before the "e", since the group ahead of it ends in a scale word and its
    // blank. A lone group gets no "e".
    out += (i > 0 && i + 1 == groups.size() && joined ? "e " : "") + groups[i];
  }
  return out;
}

TEST(NumberWords, SweepAgreesWithAnIndependentVersion) {
  // Every number up to 120000 is compared, which covers all values of the last group and the
  // thousands from 0 to 120. ASSERT leaves the test at the first difference, so a broken rule does
  // not print thousands of failures.
  for (int64_t n = 0; n <= 120000; ++n)
    ASSERT_EQ(numberToWords(n), reference(n)) << n;
  std::mt19937_64 random(15);
  std::uniform_int_distribution<int64_t> any(0, 999999999999999);
  for (int i = 0; i < 200000; ++i) {
    // Uniform draws up to 10^15 would nearly all have a trillions group. Dividing by 2^0 to 2^39
    // in turn spreads the sizes: at the largest divisor the result is at most 1818.
    const int64_t n = any(random) / (int64_t{1} << (i % 40));
    ASSERT_EQ(numberToWords(n), reference(n)) << n;
  }
}

TEST(NumberWords, FileNames) {
  // Covers the two reasons a name changes: the cut to eight characters, where "dezessete" must not
  // end up as the _dezesse of "dezesseis", and the feminine forms, which touch "um" and "dois" and
  // leave a word like "e" alone.
  struct Case {
    const char* word;
    bool feminine;
    const char* name;
  } cases[] = {
      {"quinhentos", false, "_quinhen"},
      {"dezessete", false, "_dezeset"},
      {"dezesseis", false, "_dezesse"},
      {"milh\xE3o", false, "_milhao"},
      {"trilh\xF5"
       "es",
       false, "_trilhoe"},
      {"um", true, "_uma"},
      {"dois", true, "_duas"},
      {"um", false, "_um"},
      {"e", true, "_e"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wordFileName(c.word, c.feminine), c.name) << c.word;
}

// The dates exercise the year rules: 29 February 2000 is a leap day in a century year that has
// one, and January 1900 is counted with 1899, giving 1899 + 474 - 18 + 4 + 0 + 1 = 2360, remainder
// 1.
TEST(NumberWords, DayOfWeek) {
  EXPECT_EQ(dayOfWeek(1, 3, 2026), 0);    // a Sunday
  EXPECT_EQ(dayOfWeek(18, 12, 2026), 5);  // a Friday
  EXPECT_EQ(dayOfWeek(29, 2, 2000), 2);   // a Tuesday
  EXPECT_EQ(dayOfWeek(1, 1, 1900), 1);    // a Monday
}

}  // namespace
}  // namespace celunova
