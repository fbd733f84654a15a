// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/time_map.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

TEST(TimeMapTest, KeepsTheBoundarySideAtNaturalSpeed) {
  // 100 output samples from 60 of the unit, 20 of them protected at the start.
  const TimeMap map{1000, 1100, 500, 560, 20, true};
  struct Case {
    double out;
    double unit;
  } const kCases[] = {
      {1000, 500}, {1010, 510}, {1020, 520},  // natural speed
      {1060, 540}, {1100, 560},               // the rest stretched 2x
      {990, 490},  {1110, 570},               // beyond: natural speed again
  };
  for (const Case& c : kCases)
    EXPECT_DOUBLE_EQ(map.unitTime(c.out), c.unit) << c.out;
  const TimeMap atEnd{0, 30, 0, 60, 20, false};
  EXPECT_DOUBLE_EQ(atEnd.unitTime(25), 55);  // protected end
  EXPECT_DOUBLE_EQ(atEnd.unitTime(5), 20);   // 10 output samples for 40 of the unit
}

// A half shorter than the protected stretch is all transition: the steady
// part beyond it is left out.
TEST(TimeMapTest, ShortHalvesKeepOnlyTheirBoundarySide) {
  const TimeMap map{0, 10, 0, 40, 20, true};
  EXPECT_DOUBLE_EQ(map.unitTime(5), 5);
  EXPECT_DOUBLE_EQ(map.unitTime(9), 9);
  const TimeMap atEnd{0, 10, 0, 40, 20, false};
  EXPECT_DOUBLE_EQ(atEnd.unitTime(1), 31);
}

}  // namespace
}  // namespace celunova
