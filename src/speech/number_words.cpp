// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/number_words.h"

#include "speech/cardinal_words.h"
#include "speech/date_time_words.h"
#include "text/blanks.h"

namespace celunova {
namespace {

// The words of the recorded word files: plain ASCII but for the scale words'
// ã and õ (cp1252), which the file names drop.
constexpr CardinalVocabulary kRecordedWords = {
    {"zero", "um", "dois", "tres", "quatro", "cinco", "seis", "sete", "oito", "nove"},
    {"dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito",
     "dezenove"},
    {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta",
     "noventa"},
    {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos", "setecentos",
     "oitocentos", "novecentos"},
    {"trilh\xE3o ", "bilh\xE3o ", "milh\xE3o ", "mil "},
    {"trilh\xF5"
     "es ",
     "bilh\xF5"
     "es ",
     "milh\xF5"
     "es ",
     "mil "},
};

}  // namespace

// Indexed by the result of dayOfWeek, so Sunday comes first. The names have no accents because "_"
// + name is also the name of the recording.
const char* const kWeekdayNames[7] = {"Domingo", "Segunda", "Terca", "Quarta",
                                      "Quinta",  "Sexta",   "Sabado"};
// Indexed by month - 1. The recordings carry the first seven letters: "Fevereiro" is _Feverei.
const char* const kMonthNames[12] = {"Janeiro",  "Fevereiro", "Marco",    "Abril",
                                     "Maio",     "Junho",     "Julho",    "Agosto",
                                     "Setembro", "Outubro",   "Novembro", "Dezembro"};

std::string numberToWords(int64_t n) {
  return cardinalWords(n, kRecordedWords);
}

// The trim comes last and takes off the blank a closing scale word leaves: 1000 is "mil " in
// recorded words and "mil" here.
std::string numberInWrittenWords(int64_t n) {
  return std::string(trimBlanks(writtenWords(numberToWords(n))));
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
  // Cut to eight characters these would share their neighbour's file.
  if (w == "dezessete") w = "dezeset";
  // Uncut, "segundos" would become _segundo; "segunds" fills the eight characters exactly and
  // keeps its s.
  if (w == "segundos") w = "segunds";
  // The underscore counts among the eight: "quinhentos" gives _quinhen. The replacements above
  // have to come before this cut.
  std::string name = ("_" + w).substr(0, 8);
  if (feminineLast && name == "_um") return "_uma";
  if (feminineLast && name == "_dois") return "_duas";
  return name;
}

// January and February count as months of the year before, so a leap day falls at the end of its
// year. For 1 March 2026: 2026 + 506 - 20 + 5 + 2 + 1 = 2520, which 7 divides, hence 0, Sunday.
int dayOfWeek(int day, int month, int year) {
  static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  // Keeps the index inside the table for a month out of range: 13 wraps to 0, and month 0 gives
  // -1, which the next line turns into 0.
  const int m = (month - 1) % 12;
  return (year + year / 4 - year / 100 + year / 400 + kOffsets[m < 0 ? 0 : m] + day) % 7;
}

}  // namespace celunova
