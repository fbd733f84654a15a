// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/clock.h"

#include <cstdio>
#include <ctime>

namespace celunova {

// Turns calendar dates into a count of seconds and back, and reads dates from text. Both
// directions treat the local time as UTC, so no time zone or daylight saving rule shifts the
// result, and parseIsoDateTime relies on that round trip to check a date and to fill in its
// weekday.
int64_t localSecondsFromDateTime(const DateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  return static_cast<int64_t>(timegm(&tm));
}

DateTime dateTimeFromLocalSeconds(int64_t seconds, int millisecond) {
  const auto s = static_cast<time_t>(seconds);
  std::tm tm{};
  gmtime_r(&s, &tm);
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.weekday = tm.tm_wday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = millisecond;
  return t;
}

bool parseIsoDateTime(const char* text, DateTime& out) {
  DateTime t;
  char tail = 0;
  // The tail character catches extra text: exactly six fields means that nothing follows the
  // seconds.
  if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &tail) != 6) {
    return false;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 59 || t.year < 1900) {
    return false;
  }
  // Day 31 passes the range check in any month. 30 February comes back as 1 or 2 March, so the
  // changed day gives it away.
  const DateTime normal = dateTimeFromLocalSeconds(localSecondsFromDateTime(t), 0);
  if (normal.day != t.day) return false;
  out = normal;
  return true;
}

}  // namespace celunova
