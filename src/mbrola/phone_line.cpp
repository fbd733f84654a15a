// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/phone_line.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace celunova {
namespace {

// Turns one line of phone text into a PhoneLine by peeling blank-separated fields off the front of
// a view. readPhoneLine() strips the line end, checks the length and stray line breaks, then lets
// the first field decide between nothing, flush and phone. A phone's fields after the duration are
// taken in pairs. The first problem ends the reading through refuse(), whose fresh result carries
// a kind and a reason but no half-read phone.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Moves `rest` past the field it returns; an empty field means the line is used up. From " 80 276"
// it returns "80" and leaves " 276".
std::string_view nextField(std::string_view& rest) {
  size_t start = 0;
  while (start < rest.size() && isBlank(rest[start]))
    ++start;
  size_t end = start;
  while (end < rest.size() && !isBlank(rest[end]))
    ++end;
  const std::string_view field = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return field;
}

// Plain decimal numbers only: no exponent, no "inf" or "nan", which
// std::from_chars would take.
std::optional<double> readNumber(std::string_view text) {
  // The minus sign is let through so that a negative value is refused as out of range, not as no
  // number.
  const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
  });
  if (text.empty() || !digitsOnly) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the field: "1.2.3" passes the character check, but from_chars stops after
  // "1.2".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

PhoneLine refuse(std::string error, PhoneLineKind kind = PhoneLineKind::kBad) {
  PhoneLine line;
  line.kind = kind;
  line.error = std::move(error);
  return line;
}

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace

PhoneLine readPhoneLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  // Measured without the line end and before comments are recognised, so an overlong comment is
  // refused too.
  if (text.size() > kMaxPhoneLine) {
    return refuse("phone line of " + std::to_string(text.size()) + " bytes; at most " +
                      std::to_string(kMaxPhoneLine),
                  PhoneLineKind::kTooLong);
  }
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    return refuse("line break inside a phone line");
  }
  std::string_view rest = text;
  const std::string_view name = nextField(rest);
  PhoneLine line;
  // A fresh PhoneLine is already kNothing, which is the answer for blank lines and comments.
  if (name.empty()) return line;
  if (name.front() == ';') return line;
  if (name.front() == '#') {
    if (name.size() > 1 || !nextField(rest).empty()) return refuse("text after '#'");
    line.kind = PhoneLineKind::kFlush;
    return line;
  }
  const std::string_view durationText = nextField(rest);
  if (durationText.empty()) return refuse("phone " + quoted(name) + " without a duration");
  const auto ms = readNumber(durationText);
  if (!ms) return refuse("duration " + quoted(durationText) + " is not a number");
  if (*ms < 0 || *ms > kMaxPhoneMs) {
    return refuse("duration " + quoted(durationText) + " out of range (0 to 60000 ms)");
  }
  line.phone.name = std::string(name);
  line.phone.ms = *ms;
  for (std::string_view field = nextField(rest); !field.empty(); field = nextField(rest)) {
    const std::string_view hertzText = nextField(rest);
    if (hertzText.empty()) return refuse("pitch position " + quoted(field) + " without hertz");
    const auto position = readNumber(field);
    const auto hertz = readNumber(hertzText);
    if (!position || !hertz) {
      return refuse("pitch point " + quoted(field) + " " + quoted(hertzText) +
                    " is not two numbers");
    }
    if (*position < 0 || *position > 100) {
      return refuse("pitch position " + quoted(field) + " out of range (0 to 100 %)");
    }
    if (*hertz < kMinPitchHz || *hertz > kMaxPitchHz) {
      return refuse("pitch " + quoted(hertzText) + " out of range (1 to 2000 Hz)");
    }
    line.phone.points.push_back({*position, *hertz});
  }
  // Points may be written in any order. The stable sort keeps points at the same position in their
  // written order.
  std::stable_sort(
      line.phone.points.begin(), line.phone.points.end(),
      [](const PitchPoint& a, const PitchPoint& b) { return a.position < b.position; });
  line.kind = PhoneLineKind::kPhone;
  return line;
}

}  // namespace celunova
