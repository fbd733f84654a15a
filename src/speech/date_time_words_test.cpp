// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/date_time_words.h"

#include <gtest/gtest.h>

#include "text/cp1252.h"

namespace celunova {
namespace {

// Written by hand from how Brazilians read these aloud; "" where the text is
// no date or time and stays characters.
TEST(DateTimeWords, AsBraziliansReadThem) {
  struct Case {
    const char* text;
    const char* words;
  } cases[] = {
      {"25/12/2026", "vinte e cinco de Dezembro de dois mil e vinte e seis"},
      {"01/03/2026", "primeiro de Marco de dois mil e vinte e seis"},
      {"1/3/2026", "primeiro de Marco de dois mil e vinte e seis"},
      {"09/09/1999", "nove de Setembro de mil novecentos e noventa e nove"},
      {"31/01/2000", "trinta e um de Janeiro de dois mil"},
      {"30/11/2100", "trinta de Novembro de dois mil e cem"},
      {"25/12/26", "vinte e cinco de Dezembro de vinte e seis"},
      {"15/08/05", "quinze de Agosto de zero cinco"},
      {"29/02/2024", "vinte e nove de Fevereiro de dois mil e vinte e quatro"},
      {"29/02/2000", "vinte e nove de Fevereiro de dois mil"},
      {"29/02/24", "vinte e nove de Fevereiro de vinte e quatro"},
      {"30/04/2026", "trinta de Abril de dois mil e vinte e seis"},
      // Not a calendar day, or not written as a date.
      {"31/02/2026", ""},
      {"29/02/2026", ""},
      {"29/02/1900", ""},
      {"31/04/2026", ""},
      {"00/01/2026", ""},
      {"12/13/2026", ""},
      {"12/00/2026", ""},
      {"25/12/202", ""},
      {"25/12/20261", ""},
      {"25/12/0999", ""},
      {"25/12/2026/1", ""},
      {"25/12", ""},
      {"1/2/3", ""},
      {"123/12/2026", ""},
      {"25-12-2026", ""},
      // Times: hours are feminine; a whole hour is named; with seconds every part is.
      {"14:35", "quatorze e trinta e cinco"},
      {"14:05", "quatorze e cinco"},
      {"14:00", "quatorze horas"},
      {"9:30", "nove e trinta"},
      {"09:30", "nove e trinta"},
      {"1:00", "uma hora"},
      {"01:15", "uma e quinze"},
      {"2:00", "duas horas"},
      {"02:01", "duas e um"},
      {"0:00", "zero hora"},
      {"00:30", "zero e trinta"},
      {"21:00", "vinte e uma horas"},
      {"22:45", "vinte e duas e quarenta e cinco"},
      {"23:59", "vinte e tres e cinquenta e nove"},
      {"14:35:20", "quatorze horas trinta e cinco minutos e vinte segundos"},
      {"14:35:00", "quatorze horas e trinta e cinco minutos"},
      {"14:00:20", "quatorze horas e vinte segundos"},
      {"14:00:00", "quatorze horas"},
      {"1:01:01", "uma hora um minuto e um segundo"},
      {"14:35:", "quatorze e trinta e cinco"},
      // Out of range, or not written as a time.
      {"24:00", ""},
      {"14:60", ""},
      {"14:5", ""},
      {"14:350", ""},
      {"14:35:60", ""},
      {"14:35:2", ""},
      {"14:35:20:10", ""},
      {"140:35", ""},
      {"3:2", ""},
  };
  for (const Case& c : cases) {
    const auto reading = dateOrTimeAt(c.text, 0);
    EXPECT_EQ(reading ? cp1252ToUtf8(reading->words) : "", c.words) << c.text;
  }
}

TEST(DateTimeWords, OnlyWhereTheFieldStandsAlone) {
  struct Case {
    const char* text;
    size_t pos;
    size_t length;  // 0: none there
  } cases[] = {
      {"Vence 25/12/2026.", 6, 10},
      {"das 8:00 \xE0s 17:30", 4, 4},
      {"das 8:00 \xE0s 17:30", 12, 5},
      {"(14:35)", 1, 5},
      {"Hoje:14:35", 5, 0},     // a colon before: part of something longer
      {"10/25/12/2026", 3, 0},  // a slash before
      {"125/12/2026", 1, 0},    // a digit before
      {"x", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const auto reading = dateOrTimeAt(c.text, c.pos);
    EXPECT_EQ(reading ? reading->length : 0, c.length) << c.text << " at " << c.pos;
  }
}

TEST(DateTimeWords, WrittenOutForASystemVoice) {
  EXPECT_EQ(cp1252ToUtf8(datesAndTimesInWords(utf8ToCp1252("Reunião 03/03/2033 às 13:00"))),
            "Reunião três de março de dois mil e trinta e três às treze horas");
  EXPECT_EQ(datesAndTimesInWords("31/02/2026 e 7:5"), "31/02/2026 e 7:5");
  EXPECT_EQ(cp1252ToUtf8(writtenWords(utf8ToCp1252("dois milhões e tres"))), "dois milhões e três");
}

}  // namespace
}  // namespace celunova
