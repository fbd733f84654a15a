// SPDX-License-Identifier: GPL-3.0-or-later
// Dates and times written in a text ("25/12/2026", "14:35", "9:05:30"), read
// as a Brazilian reads them, in the recorded words that speakNumberWords
// plays ("vinte e cinco de Dezembro de dois mil e vinte e seis", "quatorze e
// trinta e cinco"), and the same words written out for a system voice.
// Invalid dates and times are not recognised (they stay characters). Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace celunova {

struct DateTimeWords {
  size_t length = 0;  // characters of the text read
  std::string words;  // recorded words, one blank between them
};

// The date or time that starts at text[pos]: D/M/YYYY or D/M/YY (day and
// month of one or two digits, a real calendar day), H:MM or H:MM:SS (hours
// 0..23, minutes and seconds of two digits, 0..59). Neither neighbour may be a
// digit or the separator itself, so "1/2/3/4" and "12:30:45:10" are none.
std::optional<DateTimeWords> dateOrTimeAt(std::string_view text, size_t pos);

// Recorded words as written Portuguese, lower case with their accents
// ("tres" becomes "três", "Marco" "março").
std::string writtenWords(std::string_view words);

// The text with each date and time it holds written out in words.
std::string datesAndTimesInWords(std::string_view text);

}  // namespace celunova
