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
  MatchingCuts cuts;
  for (const Case& c : cases) {
    const auto cut = cuts.cut(voiced, c.wanted, c.floor);
    ASSERT_TRUE(cut) << c.wanted;
    EXPECT_EQ(*cut, c.cut) << c.wanted;
  }
}

TEST(MatchingCutTest, NothingWhereTheRecordingDoesNotRepeat) {
  std::minstd_rand random(7);
  std::vector<uint8_t> noise(1000);
  for (uint8_t& b : noise)
    b = static_cast<uint8_t>(88 + random() % 80);
  MatchingCuts cuts;
  EXPECT_FALSE(cuts.cut(noise, 600, 0));
  // A steady level repeats, but has no quiet place to meet the next recording.
  const std::vector<uint8_t> steady(1000, 10);
  EXPECT_FALSE(cuts.cut(steady, 600, 0));
  // Too short to match a period, or nothing to cut.
  const std::vector<uint8_t> short_ = testing::pulseTrain(2, 100);
  EXPECT_FALSE(cuts.cut(short_, 100, 0));
  const std::vector<uint8_t> voiced = testing::pulseTrain(10, 100);
  EXPECT_FALSE(cuts.cut(voiced, 1000, 0));
}

}  // namespace
}  // namespace celunova
