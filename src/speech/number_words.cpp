// SPDX-License-Identifier: MIT
#include "speech/number_words.h"

#include <array>

namespace celunova {
namespace {

constexpr std::array<const char*, 10> kUnits = {"zero",  "um",   "dois", "tres", "quatro",
                                                "cinco", "seis", "sete", "oito", "nove"};
constexpr std::array<const char*, 10> kTeens = {"dez",      "onze",    "doze",      "treze",
                                                "quatorze", "quinze",  "dezesseis", "dezessete",
                                                "dezoito",  "dezenove"};
constexpr std::array<const char*, 10> kTens = {"",         "",          "vinte",    "trinta",
                                               "quarenta", "cinquenta", "sessenta", "setenta",
                                               "oitenta",  "noventa"};
constexpr std::array<const char*, 10> kHundreds = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Scale {
  const char* singular;
  const char* plural;
};
// Groups 1..4; the units group has no scale word.
constexpr std::array<Scale, 4> kScales = {{{"trilh\xE3o ",
                                            "trilh\xF5"
                                            "es "},
                                           {"bilh\xE3o ",
                                            "bilh\xF5"
                                            "es "},
                                           {"milh\xE3o ",
                                            "milh\xF5"
                                            "es "},
                                           {"mil ", "mil "}}};

std::string threeDigitWords(int h, int t, int u) {
  if (h == 0 && t == 0 && u == 0) return {};
  if (h == 1 && t == 0 && u == 0) return "cem";
  std::string words;
  if (h != 0) {
    words = kHundreds[static_cast<size_t>(h)];
    if (t == 0 && u == 0) return words;
    words += " e ";
  }
  if (t == 1) return words + kTeens[static_cast<size_t>(u)];
  if (t != 0) {
    words += kTens[static_cast<size_t>(t)];
    if (u == 0) return words;
    words += " e ";
  }
  if (u != 0) words += kUnits[static_cast<size_t>(u)];
  return words;
}

}  // namespace

std::string numberToWords(int64_t n) {
  if (n == 0) return "zero";
  std::array<std::string, 5> groups;
  int64_t rest = n;
  for (int g = 4; g >= 0; --g) {
    const int digits = static_cast<int>(rest % 1000);
    rest /= 1000;
    std::string words = threeDigitWords(digits / 100, digits / 10 % 10, digits % 10);
    if (g < 4 && !words.empty()) {
      words += ' ';
      words += digits == 1 ? kScales[static_cast<size_t>(g)].singular
                           : kScales[static_cast<size_t>(g)].plural;
    }
    groups[static_cast<size_t>(g)] = std::move(words);
  }
  int last = -1;
  for (int g = 0; g < 5; ++g) {
    if (!groups[static_cast<size_t>(g)].empty()) last = g;
  }
  std::string result;
  for (int g = 0; g < 5; ++g) {
    const std::string& words = groups[static_cast<size_t>(g)];
    if (g == last && !result.empty()) result += "e ";
    result += words;
  }
  if (result.rfind("um mil", 0) == 0 && result.rfind("um milh", 0) != 0) result.erase(0, 3);
  return result;
}

}  // namespace celunova
