// SPDX-License-Identifier: GPL-3.0-or-later
// Integers as the recorded Portuguese words ("mil e quinhentos"), the names
// of the recorded word files, and the calendar helpers of the spoken date.
// Pure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace celunova {

// 0 <= n < 10^15, joined as Brazilians say them ("mil duzentos e trinta e
// quatro", "dois milhões e quinhentos mil "). Words are plain ASCII except the
// scale words (cp1252 "milhão", "milhões", ...); scale words end with a blank.
std::string numberToWords(int64_t n);
// The same number as written Portuguese ("três", "mil e quinhentos"), for a
// text handed to a voice rather than to the recorded words.
std::string numberInWrittenWords(int64_t n);

// The recorded file of one word, without folder and ".wav": "_" + the word
// (ã, õ without tilde; "dezessete" as "dezeset", "segundos" as "segunds"),
// cut to 8 characters, with "_uma"/"_duas" for the last word of a feminine
// number.
std::string wordFileName(std::string_view word, bool feminineLast);

// 0 = Sunday.
int dayOfWeek(int day, int month, int year);

extern const char* const kWeekdayNames[7];
extern const char* const kMonthNames[12];

}  // namespace celunova
