// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts of the sheet's commands: what a cell's number shows and says,
// the general form used by search and by numbering a block, and strict
// readers of typed answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace celunova {

// A cell's number right-aligned in `width`: fixed point with "." and
// `decimals` places, but never more than the 15 significant digits a double
// holds; from 10^15 on the 15 digits with a power of ten ("1.5E+20"). A zero
// shows without a sign, also a negative one or one rounded from below zero.
std::string shownNumberText(double value, int decimals, int width);
// The same number for speech: a power of ten is said in words.
std::string spokenNumberText(double value, int decimals, int width);

// Shortest form with up to 15 significant digits, "." as the decimal point.
std::string generalNumberText(double value);
// The same with "," as the decimal point, as a number is read out in Portuguese.
std::string decimalCommaText(double value);
// A whole number in [min, max], blanks around it allowed; nothing otherwise.
std::optional<int> parseWholeNumber(std::string_view text, int min, int max);
// A finite decimal number with "." as the decimal point, blanks around it allowed.
std::optional<double> parseRealNumber(std::string_view text);

}  // namespace celunova
