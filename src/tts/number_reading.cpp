// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/number_reading.h"

#include <array>

#include "text/blanks.h"
#include "text/cp1252.h"

namespace celunova::tts {
namespace {

template <size_t N>
std::array<std::string, N> cp1252Words(const std::array<const char*, N>& utf8) {
  std::array<std::string, N> words;
  for (size_t i = 0; i < N; ++i)
    words[i] = utf8ToCp1252(utf8[i]);
  return words;
}

struct NumberWords {
  std::array<std::string, 10> units, teens, tens, hundreds;
  std::array<std::string, 4> scaleOne, scaleMany;
  std::array<std::string, 10> ordinalUnits, ordinalTens, ordinalHundreds;
  std::string thousandth;
};

const NumberWords& numberWords() {
  static const NumberWords words{
      cp1252Words<10>(
          {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}),
      cp1252Words<10>({"dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis",
                       "dezessete", "dezoito", "dezenove"}),
      cp1252Words<10>({"", "", "vinte", "trinta", "quarenta", "cinqüenta", "sessenta", "setenta",
                       "oitenta", "noventa"}),
      cp1252Words<10>({"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                       "seiscentos", "setecentos", "oitocentos", "novecentos"}),
      cp1252Words<4>({"trilhão ", "bilhão ", "milhão ", "mil "}),
      cp1252Words<4>({"trilhões ", "bilhões ", "milhões ", "mil "}),
      cp1252Words<10>({"", "primeiro", "segundo", "terceiro", "quarto", "quinto", "sexto", "sétimo",
                       "oitavo", "nono"}),
      cp1252Words<10>({"", "décimo", "vigésimo", "trigésimo", "quadragésimo", "quinquagésimo",
                       "sexagésimo", "septuagésimo", "octagésimo", "nonagésimo"}),
      cp1252Words<10>({"", "centésimo", "ducentésimo", "tricentésimo", "quadrigentésimo",
                       "quingentésimo", "seiscentésimo", "septigentésimo", "octigentésimo",
                       "nongentésimo"}),
      utf8ToCp1252("milésimo"),
  };
  return words;
}

constexpr int kGroups = 5;

// Portuguese joins the last group with "e" when it is below a hundred or a
// round hundred ("mil e cinco", "mil e duzentos", "mil duzentos e trinta").
bool joinsWithE(std::string_view group) {
  return group[0] == '0' || (group[1] == '0' && group[2] == '0');
}

}  // namespace

std::string groupWords(std::string_view digits) {
  const NumberWords& w = numberWords();
  const int h = digits[0] - '0', d = digits[1] - '0', u = digits[2] - '0';
  if (h == 0 && d == 0 && u == 0) return {};
  if (h == 1 && d == 0 && u == 0) return "cem";
  std::string out;
  if (h != 0) {
    out = w.hundreds[h];
    if (d == 0 && u == 0) return out;
    out += " e ";
  }
  if (d == 1) return out + w.teens[u];
  if (d >= 2) {
    out += w.tens[d];
    if (u == 0) return out;
    out += " e ";
  }
  if (u != 0) out += w.units[u];
  return out;
}

std::string cardinalWords(int64_t value) {
  if (value <= 0 || value >= kCardinalLimit) return "zero";
  const NumberWords& w = numberWords();
  std::string digits = std::to_string(value);
  digits.insert(0, 15 - digits.size(), '0');
  std::array<std::string, kGroups> groups;
  int last = 0;
  for (int i = 0; i < kGroups; ++i) {
    const std::string_view group = std::string_view(digits).substr(3 * i, 3);
    groups[i] = groupWords(group);
    if (groups[i].empty()) continue;
    last = i;
    if (i < kGroups - 1) groups[i] += " " + (group == "001" ? w.scaleOne[i] : w.scaleMany[i]);
  }
  std::string result;
  bool before = false;
  for (int i = 0; i < last; ++i) {
    result += groups[i];
    before = before || !groups[i].empty();
  }
  if (before && joinsWithE(std::string_view(digits).substr(3 * last, 3))) result += "e ";
  result += groups[last];
  if (result.starts_with("um mil") && !result.starts_with("um milh")) result.erase(0, 3);
  return result;
}

std::string ordinalWords(int64_t value, Gender gender) {
  if (value >= 2000) return cardinalWords(value);
  if (value <= 0) return "zero";
  const NumberWords& w = numberWords();
  const std::array<const std::array<std::string, 10>*, 3> tables = {&w.ordinalUnits, &w.ordinalTens,
                                                                    &w.ordinalHundreds};
  std::string text;
  for (int place = 0; value > 0; ++place, value /= 10) {
    const int digit = static_cast<int>(value % 10);
    if (digit == 0) continue;
    std::string word = place < 3 ? (*tables[place])[digit] : w.thousandth;
    if (gender == Gender::kFeminine) word.back() = 'a';
    text = word + " " + text;
  }
  return std::string(trimBlanks(text));
}

}  // namespace celunova::tts
