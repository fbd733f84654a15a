// SPDX-License-Identifier: GPL-3.0-or-later
// The br4 voice as the build renders it (tools/mbrola): every phone of the
// Brazilian MBROLA voices, every pair of them joined, vowels marked as voiced
// where units meet, and speech that lasts what the phone text asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mbrola/psola_synthesizer.h"
#include "mbrola/voice_database.h"

namespace celunova {
namespace {

const std::string kVoicePath = std::string(CELUNOVA_BINARY_DIR) + "/share/celunova/mbrola/br4";

const std::vector<std::string> kBr4Phones = {
    "_",  "p",  "b", "t",  "d",  "k", "g",  "f",  "v",  "s",  "z",  "x", "j",
    "s2", "r2", "r", "rr", "h",  "m", "m2", "n",  "nh", "l",  "lh", "a", "@",
    "e",  "ee", "i", "o",  "oo", "u", "an", "en", "in", "on", "un", "y", "w"};
const std::vector<std::string> kVowels = {"a", "@",  "e",  "ee", "i",  "o", "oo",
                                          "u", "an", "en", "in", "on", "un"};

class BuiltVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(voice.open(kVoicePath, error)) << error; }
  VoiceDatabase voice;
  std::string error;
};

TEST_F(BuiltVoiceTest, HasEveryPhoneAndEveryDiphone) {
  EXPECT_EQ(voice.sampleRate(), 16000u);
  EXPECT_EQ(voice.data().phones.size(), kBr4Phones.size());
  for (const std::string& left : kBr4Phones) {
    for (const std::string& right : kBr4Phones) {
      const auto l = voice.phone(left);
      const auto r = voice.phone(right);
      ASSERT_TRUE(l && r) << left << " " << right;
      EXPECT_NE(voice.unit(*l, *r), nullptr) << left << "-" << right;
    }
  }
}

// Units meet in the middle of their phones; a vowel's middle must be
// marked as voiced periods, or the join would be made of noise frames.
TEST_F(BuiltVoiceTest, VowelMiddlesAreVoiced) {
  const int period = 16000 / voice.defaultPitch();
  int checked = 0;
  for (const VoiceUnit& u : voice.data().units) {
    for (const bool leftSide : {true, false}) {
      const std::string& phone = voice.phoneName(leftSide ? u.left : u.right);
      if (std::find(kVowels.begin(), kVowels.end(), phone) == kVowels.end()) continue;
      const uint32_t middle = leftSide ? u.start : u.end;
      int voiced = 0;
      for (const VoiceMark& m : voice.marks(u)) {
        if (m.voiced && m.position + 2 * period > middle && m.position < middle + 2 * period)
          ++voiced;
      }
      ++checked;
      EXPECT_GE(voiced, 3) << voice.phoneName(u.left) << "-" << voice.phoneName(u.right);
    }
  }
  EXPECT_GT(checked, 900);
}

TEST_F(BuiltVoiceTest, SpeaksAPhoneTextForItsLength) {
  PsolaSynthesizer synth;
  ASSERT_TRUE(synth.open(kVoicePath)) << synth.lastErrorText();
  for (const char* line : {"_ 50", "o 80 50 230", "l 60", "ee 150 80 276", "_ 100", "#"})
    ASSERT_TRUE(synth.write(line)) << line << ": " << synth.lastErrorText();
  std::vector<int16_t> buffer(64000);
  long total = 0;
  int peak = 0;
  for (long n; (n = synth.read(buffer)) > 0; total += n) {
    for (long i = 0; i < n; ++i)
      peak = std::max(peak, std::abs(static_cast<int>(buffer[static_cast<size_t>(i)])));
  }
  EXPECT_EQ(total, 16 * 440);
  EXPECT_GT(peak, 3000);
  EXPECT_LT(peak, 32767);
}

}  // namespace
}  // namespace celunova
