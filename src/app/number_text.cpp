// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/number_text.h"
#include "text/blanks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace celunova {

namespace {

// Turns numbers into text for display, speech and general use, and reads typed numbers back. Shown
// and spoken forms share one path: below 1e15 in size both use fixedText, from there on both split
// the value into mantissa and exponent and differ only in the words between them. Digits are held
// to 15 significant ones, so rounding noise of the double does not appear. The parsers accept a
// text only as a whole and return nothing otherwise.
constexpr int kSignificantDigits = 15;
// From here on fixed point would need more whole digits than a double holds.
constexpr double kPowerOfTenFrom = 1e15;

struct PowerOfTen {
  std::string mantissa;  // up to 15 significant digits, no trailing zeros
  int exponent = 0;
};

// The value 1.5e15 prints as "1.50000000000000e+15"; the part before 'e' is trimmed to "1.5" and
// atoi reads "+15" as 15.
PowerOfTen powerOfTen(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, value);
  std::string text = buffer;
  const size_t e = text.find('e');
  PowerOfTen result{text.substr(0, e), std::atoi(text.c_str() + e + 1)};
  std::string& m = result.mantissa;
  if (m.find('.') != std::string::npos) {
    m.erase(m.find_last_not_of('0') + 1);
    // For 2e15 the trimming leaves "2.", so the point goes too.
    if (m.back() == '.') m.pop_back();
  }
  return result;
}

// Infinities and NaN are kept out, since they have no mantissa and exponent to split; fixedText
// prints them.
bool showsPowerOfTen(double value) {
  return std::isfinite(value) && std::fabs(value) >= kPowerOfTenFrom;
}

std::string rightAligned(std::string text, int width) {
  // A text already as wide as the field is kept whole, not cut.
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

std::string fixedText(double value, int decimals, int width) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
  const int whole = std::fabs(value) < 1 ? 0 : static_cast<int>(std::strlen(buffer));
  // Decimals give way to whole digits: 12345678901234.5 has 14 whole digits, so a request for 2
  // decimals yields 1. Sizes below 1 count as no whole digits and may have up to 15.
  decimals = std::min(decimals, std::max(0, kSignificantDigits - whole));
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  std::string text = buffer;
  // Catches a minus sign with only zeros after it: -0.001 at 2 decimals would print "-0.00", so
  // zero is printed in its place.
  if (text.find('-') != std::string::npos && text.find_first_of("123456789") == std::string::npos) {
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, 0.0);
    text = buffer;
  }
  return text;
}

}  // namespace

std::string shownNumberText(double value, int decimals, int width) {
  if (!showsPowerOfTen(value)) return fixedText(value, decimals, width);
  const PowerOfTen p = powerOfTen(value);
  // The plus sign can be fixed because only sizes from 1e15 up get here, so the exponent is at
  // least 15.
  return rightAligned(p.mantissa + "E+" + std::to_string(p.exponent), width);
}

std::string spokenNumberText(double value, int decimals, int width) {
  if (!showsPowerOfTen(value)) return fixedText(value, decimals, width);
  const PowerOfTen p = powerOfTen(value);
  return rightAligned(p.mantissa + " vezes dez elevado a " + std::to_string(p.exponent), width);
}

std::string generalNumberText(double value) {
  char buffer[64];
  // Negative zero equals 0, so this also replaces it and prints "0" without a sign.
  std::snprintf(buffer, sizeof buffer, "%.15g", value == 0 ? 0.0 : value);
  return buffer;
}

std::string decimalCommaText(double value) {
  std::string text = generalNumberText(value);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

std::optional<int> parseWholeNumber(std::string_view text, int min, int max) {
  text = trimBlanks(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses leftovers: "12x" stops after 12 and gives nothing. A number too large
  // for int arrives as an error, and a leading '+' is not accepted.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (value < min || value > max) return {};
  return value;
}

std::optional<double> parseRealNumber(std::string_view text) {
  text = trimBlanks(text);
  double value = 0;
  // The decimal mark here is the point: "1,5" stops at the comma and is refused, so text from
  // decimalCommaText does not generally read back.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  // from_chars also accepts words such as "inf" and "nan", which must not pass as numbers.
  if (!std::isfinite(value)) return {};
  return value;
}

}  // namespace celunova
