// SPDX-License-Identifier: GPL-3.0-or-later
// Reads one line of MBROLA phone text:
//   line  := blank* ( ";" any* | "#" blank* | phone | "" )
//   phone := name blank+ duration ( blank+ position blank+ hertz )* blank*
// `duration` is in milliseconds, `position` a percentage of the phone,
// `hertz` the pitch there; numbers are decimal, a fraction allowed. Blanks
// are spaces and tabs; a trailing CR or LF is ignored. Values outside what
// any voice could mean (see the limits) are refused with a reason.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace celunova {

inline constexpr size_t kMaxPhoneLine = 1023;  // bytes, without the line end
inline constexpr double kMaxPhoneMs = 60000;
inline constexpr double kMinPitchHz = 1;
inline constexpr double kMaxPitchHz = 2000;

struct PitchPoint {
  double position = 0;  // percent of the phone, 0..100
  double hertz = 0;
};

struct Phone {
  std::string name;
  double ms = 0;
  std::vector<PitchPoint> points;  // sorted by position
};

// kNothing: blank or comment; kTooLong and kBad carry `error`.
enum class PhoneLineKind { kNothing, kPhone, kFlush, kTooLong, kBad };

struct PhoneLine {
  PhoneLineKind kind = PhoneLineKind::kNothing;
  Phone phone;        // kPhone
  std::string error;  // what is wrong, for developers
};

PhoneLine readPhoneLine(std::string_view line);

}  // namespace celunova
