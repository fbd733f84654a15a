// SPDX-License-Identifier: GPL-3.0-or-later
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
// cp1252: ã = \xE3, õ = \xF5.
constexpr std::array<const char*, 5> kScaleOne = {"trilh\xE3o ", "bilh\xE3o ", "milh\xE3o ", "mil ",
                                                  ""};
constexpr std::array<const char*, 5> kScaleMany = {
    "trilh\xF5"
    "es ",
    "bilh\xF5"
    "es ",
    "milh\xF5"
    "es ",
    "mil ", ""};

std::string threeDigitWords(int h, int t, int u) {
  if (h == 0 && t == 0 && u == 0) return "";
  if (h == 1 && t == 0 && u == 0) return "cem";
  std::string out;
  if (h != 0) {
    out = kHundreds[static_cast<size_t>(h)];
    if (t == 0 && u == 0) return out;
    out += " e ";
  }
  if (t == 1) return out + kTeens[static_cast<size_t>(u)];
  if (t != 0) {
    out += kTens[static_cast<size_t>(t)];
    if (u == 0) return out;
    out += " e ";
  }
  if (u != 0) out += kUnits[static_cast<size_t>(u)];
  return out;
}

}  // namespace

const char* const kWeekdayNames[7] = {"Domingo", "Segunda", "Terca", "Quarta",
                                      "Quinta",  "Sexta",   "Sabado"};
const char* const kMonthNames[12] = {"Janeiro",  "Fevereiro", "Marco",    "Abril",
                                     "Maio",     "Junho",     "Julho",    "Agosto",
                                     "Setembro", "Outubro",   "Novembro", "Dezembro"};

std::string numberToWords(int64_t n) {
  if (n <= 0) return "zero";
  std::array<std::string, 5> groups;
  int last = -1;
  for (int g = 4; g >= 0; --g) {
    const int v = static_cast<int>(n % 1000);
    n /= 1000;
    std::string words = threeDigitWords(v / 100, v / 10 % 10, v % 10);
    if (!words.empty()) {
      if (g < 4)
        words += std::string(" ") + (v == 1 ? kScaleOne : kScaleMany)[static_cast<size_t>(g)];
      if (last < 0) last = g;
    }
    groups[static_cast<size_t>(g)] = std::move(words);
  }
  std::string result;
  for (int g = 0; g < 5; ++g) {
    const std::string& words = groups[static_cast<size_t>(g)];
    if (g == last && !result.empty()) result += "e ";
    result += words;
  }
  if (result.starts_with("um mil") && !result.starts_with("um milh")) result.erase(0, 3);
  return result;
}

std::string wordFileName(std::string_view word, bool feminineLast) {
  std::string w;
  for (const char c : word) {
    if (c == '\xE3') {
      w += 'a';
    } else if (c == '\xF5') {
      w += 'o';
    } else {
      w += c;
    }
  }
  if (w == "dezessete") w = "dezeset";
  std::string name = ("_" + w).substr(0, 8);
  if (feminineLast && name == "_um") return "_uma";
  if (feminineLast && name == "_dois") return "_duas";
  return name;
}

int dayOfWeek(int day, int month, int year) {
  static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  const int m = (month - 1) % 12;
  return (year + year / 4 - year / 100 + year / 400 + kOffsets[m < 0 ? 0 : m] + day) % 7;
}

}  // namespace celunova
