// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/date_time_words.h"

#include <initializer_list>

#include "speech/number_words.h"
#include "text/blanks.h"
#include "text/char_classes.h"

namespace celunova {
namespace {

struct Digits {
  int value = 0;
  size_t count = 0;
};

// At most five digits: enough to tell a two- or four-digit field from a longer run.
Digits digitsAt(std::string_view text, size_t pos) {
  Digits d;
  while (pos + d.count < text.size() && d.count < 5 && isDigit(text[pos + d.count])) {
    d.value = d.value * 10 + (text[pos + d.count] - '0');
    ++d.count;
  }
  return d;
}

// What follows a date or a time: no digit, and no separator that goes on
// with another field ("14:35:" ending a phrase is still a time).
bool isBoundary(std::string_view text, size_t pos, char separator) {
  if (pos >= text.size()) return true;
  if (isDigit(text[pos])) return false;
  if (separator == ':')
    return text[pos] != ':' || pos + 1 >= text.size() || !isDigit(text[pos + 1]);
  return text[pos] != separator;
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) {
    const std::string_view word = trimBlanks(part);
    if (word.empty()) continue;
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

// Hours are feminine: "uma", "duas", "vinte e uma".
std::string hourWords(int hour) {
  std::string words(trimBlanks(numberToWords(hour)));
  const size_t last = words.rfind(' ') + 1;
  if (words.substr(last) == "um") words.replace(last, 2, "uma");
  if (words.substr(last) == "dois") words.replace(last, 4, "duas");
  return words;
}

std::string counted(int n, std::string_view one, std::string_view many, bool feminine) {
  return joined({feminine ? hourWords(n) : numberToWords(n), n < 2 ? one : many});
}

bool isLeapYear(int year, size_t digits) {
  // A two-digit year is taken in a century whose years divisible by four leap.
  if (digits == 2) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year, size_t yearDigits) {
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && !isLeapYear(year, yearDigits)) return 28;
  return kDays[month - 1];
}

std::optional<DateTimeWords> dateAt(std::string_view text, size_t pos) {
  const Digits day = digitsAt(text, pos);
  size_t p = pos + day.count;
  if (day.count > 2 || p >= text.size() || text[p] != '/') return std::nullopt;
  const Digits month = digitsAt(text, ++p);
  p += month.count;
  if (month.count == 0 || month.count > 2 || p >= text.size() || text[p] != '/') {
    return std::nullopt;
  }
  const Digits year = digitsAt(text, ++p);
  p += year.count;
  if ((year.count != 2 && year.count != 4) || !isBoundary(text, p, '/')) return std::nullopt;
  if (year.count == 4 && year.value < 1000) return std::nullopt;
  if (month.value < 1 || month.value > 12) return std::nullopt;
  if (day.value < 1 || day.value > daysInMonth(month.value, year.value, year.count)) {
    return std::nullopt;
  }
  // A two-digit year is read as written: "26" vinte e seis, "05" zero cinco.
  const std::string yearWords = year.count == 2 && year.value < 10
                                    ? joined({"zero", numberToWords(year.value)})
                                    : numberToWords(year.value);
  const std::string dayWords = day.value == 1 ? "primeiro" : numberToWords(day.value);
  return DateTimeWords{p - pos,
                       joined({dayWords, "de", kMonthNames[month.value - 1], "de", yearWords})};
}

std::optional<DateTimeWords> timeAt(std::string_view text, size_t pos) {
  const Digits hour = digitsAt(text, pos);
  size_t p = pos + hour.count;
  if (hour.count > 2 || hour.value > 23 || p >= text.size() || text[p] != ':') {
    return std::nullopt;
  }
  const Digits minute = digitsAt(text, ++p);
  p += minute.count;
  if (minute.count != 2 || minute.value > 59) return std::nullopt;
  Digits second;
  if (p + 1 < text.size() && text[p] == ':' && isDigit(text[p + 1])) {
    second = digitsAt(text, ++p);
    p += second.count;
    if (second.count != 2 || second.value > 59) return std::nullopt;
  }
  if (!isBoundary(text, p, ':')) return std::nullopt;
  const std::string hours = counted(hour.value, "hora", "horas", true);
  if (second.count == 0) {
    // "quatorze e trinta e cinco"; a whole hour is "quatorze horas".
    if (minute.value == 0) return DateTimeWords{p - pos, hours};
    return DateTimeWords{p - pos,
                         joined({hourWords(hour.value), "e", numberToWords(minute.value)})};
  }
  // With seconds every part is named, the last one joined with "e":
  // "quatorze horas trinta minutos e dez segundos", "nove horas e cinco segundos".
  const std::string minutes =
      minute.value == 0 ? "" : counted(minute.value, "minuto", "minutos", false);
  if (second.value == 0) {
    return DateTimeWords{p - pos, minutes.empty() ? hours : joined({hours, "e", minutes})};
  }
  return DateTimeWords{
      p - pos, joined({hours, minutes, "e", counted(second.value, "segundo", "segundos", false)})};
}

}  // namespace

std::optional<DateTimeWords> dateOrTimeAt(std::string_view text, size_t pos) {
  if (pos >= text.size() || !isDigit(text[pos])) return std::nullopt;
  const char before = pos == 0 ? ' ' : text[pos - 1];
  if (isDigit(before)) return std::nullopt;
  if (before != '/') {
    if (auto date = dateAt(text, pos)) return date;
  }
  if (before != ':') return timeAt(text, pos);
  return std::nullopt;
}

std::string writtenWords(std::string_view words) {
  std::string out;
  size_t start = 0;
  while (start < words.size()) {
    size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    std::string word(words.substr(start, end - start));
    for (char& c : word)
      c = lowerAscii(c);
    if (word == "tres") word = "tr\xEAs";
    if (word == "marco") word = "mar\xE7o";
    out += word;
    if (end < words.size()) out += ' ';
    start = end + 1;
  }
  return out;
}

std::string datesAndTimesInWords(std::string_view text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    if (const auto reading = dateOrTimeAt(text, pos)) {
      out += writtenWords(reading->words);
      pos += reading->length;
    } else {
      out += text[pos++];
    }
  }
  return out;
}

}  // namespace celunova
