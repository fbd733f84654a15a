// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/number_words.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace celunova {
namespace {

TEST(NumberWords, Table) {
  struct Case {
    int64_t n;
    const char* words;
  } cases[] = {
      {0, "zero"},
      {7, "sete"},
      {15, "quinze"},
      {20, "vinte"},
      {21, "vinte e um"},
      {100, "cem"},
      {101, "cento e um"},
      {110, "cento e dez"},
      {200, "duzentos"},
      {999, "novecentos e noventa e nove"},
      {1000, "mil "},
      {1001, "mil e um"},
      {1500, "mil e quinhentos"},
      {1234, "mil e duzentos e trinta e quatro"},
      {2000, "dois mil "},
      {1000000, "um milh\xE3o "},
      {2500000,
       "dois milh\xF5"
       "es e quinhentos mil "},
      {1000001, "um milh\xE3o e um"},
      {100100, "cem mil e cem"},
      {999999999999999,
       "novecentos e noventa e nove trilh\xF5"
       "es novecentos e noventa e nove "
       "bilh\xF5"
       "es novecentos e noventa e nove milh\xF5"
       "es novecentos e "
       "noventa e nove mil e novecentos e noventa e nove"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numberToWords(c.n), c.words) << c.n;
}

// The same rules written another way: recursively over the scale groups.
std::string below1000(int n) {
  static const char* units[] = {"",      "um",   "dois", "tres", "quatro",
                                "cinco", "seis", "sete", "oito", "nove"};
  static const char* teens[] = {"dez",    "onze",      "doze",      "treze",   "quatorze",
                                "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
  static const char* tens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
  static const char* hundreds[] = {
      "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
      "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
  if (n == 100) return "cem";
  std::vector<std::string> parts;
  if (n >= 100) parts.push_back(hundreds[n / 100]);
  const int rest = n % 100;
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
  int64_t scale = 1000000000000;
  for (int g = 0; g < 5; ++g, scale /= 1000) {
    const int v = static_cast<int>(n / scale % 1000);
    if (v == 0) continue;
    groups.push_back(below1000(v) + (g < 4 ? std::string(" ") + (v == 1 ? one[g] : many[g]) : ""));
  }
  std::string out;
  for (size_t i = 0; i < groups.size(); ++i) {
    out += (i > 0 && i + 1 == groups.size() ? "e " : "") + groups[i];
  }
  if (out.rfind("um mil", 0) == 0 && out.rfind("um milh", 0) != 0) out.erase(0, 3);
  return out;
}

TEST(NumberWords, SweepAgreesWithAnIndependentVersion) {
  for (int64_t n = 0; n <= 120000; ++n)
    ASSERT_EQ(numberToWords(n), reference(n)) << n;
  std::mt19937_64 random(15);
  std::uniform_int_distribution<int64_t> any(0, 999999999999999);
  for (int i = 0; i < 200000; ++i) {
    const int64_t n = any(random) / (int64_t{1} << (i % 40));
    ASSERT_EQ(numberToWords(n), reference(n)) << n;
  }
}

TEST(NumberWords, FileNames) {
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

TEST(NumberWords, DayOfWeek) {
  EXPECT_EQ(dayOfWeek(1, 3, 2026), 0);    // a Sunday
  EXPECT_EQ(dayOfWeek(18, 12, 2026), 5);  // a Friday
  EXPECT_EQ(dayOfWeek(29, 2, 2000), 2);   // a Tuesday
  EXPECT_EQ(dayOfWeek(1, 1, 1900), 1);    // a Monday
}

}  // namespace
}  // namespace celunova
