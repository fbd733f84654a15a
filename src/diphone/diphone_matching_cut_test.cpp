// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_matching_cut.h"

#include <gtest/gtest.h>

#include <random>

#include "diphone/diphone_fixture.h"

namespace celunova {
namespace {

TEST(MatchingCutTest, LandsOnTheNearestRepeatOfTheEnd) {
  const std::vector<uint8_t> voiced = testing::pulseTrain(10, 100);
  struct Case {
    size_t wanted;
    size_t floor;
    size_t cut;
  } cases[] = {
      {600, 0, 600},                   // on a period's start already
      {630, 0, 600},                   // the nearer of 600 and 700
      {680, 0, 700}, {630, 650, 700},  // never below the floor
      {150, 0, 200},                   // the first periods too
  };
  for (const Case& c : cases) {
    const auto cut = matchingCut(voiced, c.wanted, c.floor);
    ASSERT_TRUE(cut) << c.wanted;
    EXPECT_EQ(*cut, c.cut) << c.wanted;
  }
}

TEST(MatchingCutTest, NothingWhereTheRecordingDoesNotRepeat) {
  std::minstd_rand random(7);
  std::vector<uint8_t> noise(1000);
  for (uint8_t& b : noise)
    b = static_cast<uint8_t>(88 + random() % 80);
  EXPECT_FALSE(matchingCut(noise, 600, 0));
  // A steady level repeats, but has no quiet place to meet the next recording.
  EXPECT_FALSE(matchingCut(std::vector<uint8_t>(1000, 10), 600, 0));
  // Too short to match a period, or nothing to cut.
  EXPECT_FALSE(matchingCut(testing::pulseTrain(2, 100), 100, 0));
  EXPECT_FALSE(matchingCut(testing::pulseTrain(10, 100), 1000, 0));
}

}  // namespace
}  // namespace celunova
