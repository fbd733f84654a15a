// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/number_reading.h"

#include <array>

#include "speech/cardinal_words.h"
#include "text/blanks.h"
#include "text/cp1252.h"

namespace celunova::tts {
namespace {

// Spells integers as Brazilian Portuguese words in cp1252. The word tables are written in UTF-8
// and converted once into static storage; for cardinals and three-digit groups they are handed as
// string views to the speech layer, which does the joining. Ordinals are put together here, one
// decimal digit at a time, and values too large for them go back to the cardinal path.
template <size_t N>
std::array<std::string, N> cp1252Words(const std::array<const char*, N>& utf8) {
  std::array<std::string, N> words;
  for (size_t i = 0; i < N; ++i)
    words[i] = utf8ToCp1252(utf8[i]);
  return words;
}

// The tables of ten are indexed by a digit; tens[0] and tens[1] are empty because teens covers 10
// to 19. The scales run from trillion down to thousand and carry their own trailing blank, which
// is why 1000 reads "mil ".
struct NumberWords {
  std::array<std::string, 10> units, teens, tens, hundreds;
  std::array<std::string, 4> scaleOne, scaleMany;
  std::array<std::string, 10> ordinalUnits, ordinalTens, ordinalHundreds;
  std::string thousandth;
};

// Built on the first call and kept until the program ends, so views into it stay valid.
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

// The views borrow the text, so words must outlive them; a temporary array would leave them
// dangling.
template <size_t N>
std::array<std::string_view, N> views(const std::array<std::string, N>& words) {
  std::array<std::string_view, N> out;
  for (size_t i = 0; i < N; ++i)
    out[i] = words[i];
  return out;
}

// The written words, for the engine's letter-to-sound rules, under the one
// joining rule of the speech layer.
const CardinalVocabulary& cardinalVocabulary() {
  const NumberWords& w = numberWords();
  static const CardinalVocabulary vocabulary{views(w.units),    views(w.teens),
                                             views(w.tens),     views(w.hundreds),
                                             views(w.scaleOne), views(w.scaleMany)};
  return vocabulary;
}

}  // namespace

// Expects at least three characters, each from 0 to 9: "013" becomes 13.
std::string groupWords(std::string_view digits) {
  const int value = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
  return threeDigitWords(value, cardinalVocabulary());
}

std::string cardinalWords(int64_t value) {
  return celunova::cardinalWords(value, cardinalVocabulary());
}

std::string ordinalWords(int64_t value, Gender gender) {
  if (value >= 2000) return cardinalWords(value);
  if (value <= 0) return "zero";
  const NumberWords& w = numberWords();
  const std::array<const std::array<std::string, 10>*, 3> tables = {&w.ordinalUnits, &w.ordinalTens,
                                                                    &w.ordinalHundreds};
  std::string text;
  // Runs from the units upwards and puts each new word in front. For 22 in the feminine, "segunda
  // " comes first and then "vigésima " before it, which leaves one blank at the end to trim.
  for (int place = 0; value > 0; ++place, value /= 10) {
    const int digit = static_cast<int>(value % 10);
    if (digit == 0) continue;
    // The value started below 2000, so the digit at place 3 can be nothing but 1 and a single word
    // is enough.
    std::string word = place < 3 ? (*tables[place])[digit] : w.thousandth;
    // The ordinals in the tables end in a one-byte o, so replacing the last byte makes the
    // feminine.
    if (gender == Gender::kFeminine) word.back() = 'a';
    text = word + " " + text;
  }
  return std::string(trimBlanks(text));
}

}  // namespace celunova::tts
