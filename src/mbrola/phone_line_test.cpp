// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/phone_line.h"

#include <gtest/gtest.h>

#include <string>

namespace celunova {
namespace {

TEST(PhoneLineTest, ReadsPhonesWithTheirPitchPoints) {
  const PhoneLine line = readPhoneLine("a 120 80 276 20 230\r\n");
  ASSERT_EQ(line.kind, PhoneLineKind::kPhone) << line.error;
  EXPECT_EQ(line.phone.name, "a");
  EXPECT_DOUBLE_EQ(line.phone.ms, 120);
  ASSERT_EQ(line.phone.points.size(), 2u);
  EXPECT_DOUBLE_EQ(line.phone.points[0].position, 20);  // sorted by position
  EXPECT_DOUBLE_EQ(line.phone.points[0].hertz, 230);
  EXPECT_DOUBLE_EQ(line.phone.points[1].position, 80);
  EXPECT_DOUBLE_EQ(line.phone.points[1].hertz, 276);
}

TEST(PhoneLineTest, KindsOfLines) {
  struct Case {
    const char* text;
    PhoneLineKind kind;
    double ms;
  } const kCases[] = {
      {"", PhoneLineKind::kNothing, 0},     {"   \t ", PhoneLineKind::kNothing, 0},
      {";Olá", PhoneLineKind::kNothing, 0}, {"  ; a 100", PhoneLineKind::kNothing, 0},
      {"#", PhoneLineKind::kFlush, 0},      {" #\r", PhoneLineKind::kFlush, 0},
      {"_ 50", PhoneLineKind::kPhone, 50},  {"s2\t72.5", PhoneLineKind::kPhone, 72.5},
      {"nh 0", PhoneLineKind::kPhone, 0},   {"a 60000", PhoneLineKind::kPhone, 60000},
  };
  for (const Case& c : kCases) {
    const PhoneLine line = readPhoneLine(c.text);
    EXPECT_EQ(line.kind, c.kind) << c.text << ": " << line.error;
    EXPECT_DOUBLE_EQ(line.phone.ms, c.ms) << c.text;
  }
}

TEST(PhoneLineTest, RefusesWhatNoVoiceCouldMean) {
  const char* const kBad[] = {
      "a",              // no duration
      "a x",            // duration not a number
      "a 1e3",          // no exponents
      "a nan",          // nor special values
      "a -5",           // negative
      "a 60001",        // a minute of one phone
      "a 100 50",       // position without hertz
      "a 100 50 x",     // hertz not a number
      "a 100 101 200",  // past the end of the phone
      "a 100 -1 200",   // before its start
      "a 100 50 0",     // no pitch at all
      "a 100 50 2001",  // no voice goes there
      "a 100 50 9e9",   //
      "# more",         // text after a flush
      "a 100\rb 100",   // two lines in one
  };
  for (const char* text : kBad) {
    const PhoneLine line = readPhoneLine(text);
    EXPECT_EQ(line.kind, PhoneLineKind::kBad) << text;
    EXPECT_FALSE(line.error.empty()) << text;
  }
}

TEST(PhoneLineTest, LinesOf1024BytesOrMoreAreTooLong) {
  std::string longest = "a 100 50 200";
  longest.resize(kMaxPhoneLine, ' ');
  EXPECT_EQ(readPhoneLine(longest + "\r\n").kind, PhoneLineKind::kPhone);
  EXPECT_EQ(readPhoneLine(longest + " ").kind, PhoneLineKind::kTooLong);
  EXPECT_EQ(readPhoneLine(std::string(100000, ';')).kind, PhoneLineKind::kTooLong);
}

}  // namespace
}  // namespace celunova
