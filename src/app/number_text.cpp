// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/number_text.h"
#include "text/blanks.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace celunova {

std::string generalNumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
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
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (value < min || value > max) return {};
  return value;
}

std::optional<double> parseRealNumber(std::string_view text) {
  text = trimBlanks(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (!std::isfinite(value)) return {};
  return value;
}

}  // namespace celunova
