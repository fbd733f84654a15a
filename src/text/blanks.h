// SPDX-License-Identifier: GPL-3.0-or-later
// Blanks around a text: the suite trims typed answers, settings values,
// titles and device names the same way, by the blank alone. The sheet file
// alone also counts a tab as a blank between and around its numbers.
#pragma once

#include <string_view>

namespace celunova {

constexpr std::string_view trimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr bool isBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

constexpr std::string_view trimBlanksAndTabs(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace celunova
