// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/phone_timer.h"

#include <gtest/gtest.h>

#include "tts/tts_test_support.h"

namespace celunova::tts {
namespace {

using testing::lines;
using testing::utf8Lines;
using Lines = std::vector<std::string>;

class PhoneTimerTest : public ::testing::Test {
 protected:
  PhoneTimerTest() {
    EXPECT_TRUE(prosody_
                    .parse(lines("[DURAÇÃO]\na=80\nk=60\n_,=200\n__=150\n[CHAVES]\n[PROSÓDIA]\n"
                                 "TABHERTZ=0,0,90,0,0,100,0,120,0,0\n"),
                           "portug.pro")
                    .ok);
    diphones_.parse(lines("_-_\n_-k\nk-a\na-s\ns-a\na-_\ns-_\nk-y\nr2-_\nr2-y\na-r2\n"));
  }
  Lines time(const Lines& in, SpeechFactors factors = {}) {
    return utf8Lines(timer_.timePhones(lines_of(in), factors));
  }
  static Lines lines_of(const Lines& in) {
    Lines out;
    for (const std::string& line : in)
      out.push_back(utf8ToCp1252(line));
    return out;
  }

  ProsodyTables prosody_;
  DiphoneList diphones_;
  PhoneTimer timer_{prosody_, diphones_};
};

TEST_F(PhoneTimerTest, TimesAndPitchesAWord) {
  EXPECT_EQ(time({";555|", "__", "", ";572|casa", "k", ">a", "s", "a", "", "__"}),
            (Lines{";", "_ 50", "_ 150 50 230", "", ";casa", "_ 50", "k 60 50 230", "a 116 80 276",
                   "s 145", "a 116 50 207", "", "_ 150 50 207"}));
  // The next utterance goes on from the pause: no bridge before it.
  EXPECT_EQ(time({";555|", "__"}), (Lines{";", "_ 150 50 230"}));
}

TEST_F(PhoneTimerTest, StretchEndsLongWordsAndFactors) {
  const SpeechFactors normal;
  struct Case {
    Lines in;
    Lines out;
    SpeechFactors factors;
  } cases[] = {
      // "¨" ends the lengthened stretch after the stressed vowel.
      {{";572|casa", "k", ">a", "¨s", "a"},
       {";casa", "k 60 50 230", "a 116 80 276", "s 100", "a 80 50 207"},
       normal},
      {{";572|casa", "k", ">¨a", "s"},
       {";casa", "k 60 50 230", "a 116 80 276", "s 145 50 207"},
       normal},
      // Before the stress, words of more than 12 letters lose a fifth, of more than 8 a tenth.
      {{";555|abcdefghijklm", "k", ">a"},
       {";abcdefghijklm", "k 48 50 230", "a 116 80 230"},
       normal},
      {{";555|abcdefghi", "k", ">a"}, {";abcdefghi", "k 54 50 230", "a 116 80 230"}, normal},
      {{";555|abcdefgh", "k", ">a"}, {";abcdefgh", "k 60 50 230", "a 116 80 230"}, normal},
      // Speed 3 and pitch 11: a 100 ms phone lasts 60 ms, 87 ms stressed; pitch doubles.
      {{";575|s", "s", ">s", "s"},
       {";s", "s 60 50 460", "s 87 80 552", "s 87 50 460"},
       SpeechFactors::fromSettings(3, 11)},
      // An unstressed word gets one point; a pause written with its length keeps it.
      {{";755|de", "k", "a", "_ 120"}, {";de", "k 60 50 276", "a 80", "_ 120"}, normal},
      {{";555|", "_,"}, {";", "_ 200 50 230"}, normal},
      {{"; a plain comment", "k"}, {"; a plain comment", "k 60 50 230"}, normal},
  };
  for (const Case& c : cases) {
    PhoneTimer timer(prosody_, diphones_);
    Lines out = utf8Lines(timer.timePhones(lines_of(c.in), c.factors));
    std::erase(out, "_ 50");  // bridges have a test of their own
    EXPECT_EQ(out, c.out) << c.in[0];
  }
}

TEST_F(PhoneTimerTest, BridgesMissingDiphones) {
  struct Case {
    Lines in;
    Lines out;
  } cases[] = {
      {{"k", "s"}, {"k 60 50 230", "y 50", "s 100"}},                 // k-s missing, k-y there
      {{"s", "k"}, {"s 100 50 230", "_ 50", "k 60"}},                 // neither s-k nor s-y
      {{"a", "r2", "k"}, {"a 80 50 230", "r2 100", "_ 50", "k 60"}},  // r2-_ wins over r2-y
      {{"k", "a", "s"}, {"k 60 50 230", "a 80", "s 100"}},
  };
  for (const Case& c : cases) {
    PhoneTimer timer(prosody_, diphones_);
    Lines in = c.in;
    in.insert(in.begin(), {"", ";555|w"});
    Lines out = utf8Lines(timer.timePhones(lines_of(in), {}));
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[2], "_ 50") << "a word starts after a bridge";
    out.erase(out.begin(), out.begin() + 3);
    EXPECT_EQ(out, c.out) << c.in[0] << c.in[1];
  }
}

}  // namespace
}  // namespace celunova::tts
