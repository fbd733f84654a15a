// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace celunova {
namespace {

struct NumberCase {
  double value;
  int decimals;
  const char* shown;
  const char* spoken;
};

const NumberCase kNumberCases[] = {
    {3.14159, 2, "      3.14", "    3.14"},
    {1234, 0, "      1234", "    1234"},
    {-3, 0, "        -3", "      -3"},
    // A zero has no sign, negative or rounded from below zero.
    {-0.0, 0, "         0", "       0"},
    {-0.0, 2, "      0.00", "    0.00"},
    {-0.001, 2, "      0.00", "    0.00"},
    {-0.006, 2, "     -0.01", "   -0.01"},
    // No more than the 15 significant digits a double holds.
    {12345678901234.5, 2, "12345678901234.5", "12345678901234.5"},
    {999999999999999, 2, "999999999999999", "999999999999999"},
    // From 10^15 on: the digits and a power of ten.
    {1e15, 2, "     1E+15", "1 vezes dez elevado a 15"},
    {std::exp(88.0), 2, "1.651636254994E+38", "1.651636254994 vezes dez elevado a 38"},
    {-1.5e20, 2, "  -1.5E+20", "-1.5 vezes dez elevado a 20"},
    {1.2345678901234567e79, 2, "1.23456789012346E+79", "1.23456789012346 vezes dez elevado a 79"},
    {7.257415615307994e306, 0, "7.25741561530799E+306", "7.25741561530799 vezes dez elevado a 306"},
};

TEST(NumberTextTest, ShownAndSpoken) {
  for (const NumberCase& c : kNumberCases) {
    EXPECT_EQ(shownNumberText(c.value, c.decimals, 10), c.shown) << c.value;
    EXPECT_EQ(spokenNumberText(c.value, c.decimals, 8), c.spoken) << c.value;
  }
}

}  // namespace
}  // namespace celunova
