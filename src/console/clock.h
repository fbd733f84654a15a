// SPDX-License-Identifier: GPL-3.0-or-later
// The clock the console waits on. Real backends sleep; the script backend
// uses VirtualClock, where a wait only moves time forward, so key scripts run
// as fast as the machine allows and still see the timings a user would.
#pragma once

#include <cstdint>

namespace celunova {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start.
  virtual int64_t nowMs() = 0;
  virtual void sleepMs(int64_t ms) = 0;
  virtual bool isVirtual() const = 0;
};

class VirtualClock final : public Clock {
 public:
  int64_t nowMs() override { return now_; }
  void sleepMs(int64_t ms) override {
    if (ms > 0) now_ += ms;
  }
  void advanceTo(int64_t t) {
    if (t > now_) now_ = t;
  }
  bool isVirtual() const override { return true; }

 private:
  int64_t now_ = 0;
};

// Calendar date and time of the console's clock (local time).
struct DateTime {
  int year = 2000, month = 1, day = 1;
  int weekday = 6;  // 0 = Sunday
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Seconds since 1970 of a local date and time, taken as if it were UTC, and back.
int64_t localSecondsFromDateTime(const DateTime& t);
DateTime dateTimeFromLocalSeconds(int64_t seconds, int millisecond);
// "YYYY-MM-DDTHH:MM:SS"; false when the text is not such a date.
bool parseIsoDateTime(const char* text, DateTime& out);

}  // namespace celunova
