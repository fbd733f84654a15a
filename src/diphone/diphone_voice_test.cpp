// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in voice as generated at build time: the shipped rules and
// exceptions against the rendered database.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "diphone/diphone_fixture.h"
#include "diphone/diphone_synth.h"
#include "diphone/diphone_wave.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

constexpr const char* kVoiceFolder = CELUNOVA_BINARY_DIR "/share/celunova/difones";
constexpr const char* kWordList = "/usr/share/dict/brazilian";

class Discard : public DiphoneOutput {
 public:
  void playImage(std::span<const uint8_t>, ImagePart) override {}
  bool keyPending() override { return false; }
  void reportRun(std::string_view) override {}
};

class BuiltVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(synth_.openFolders(kVoiceFolder, kVoiceFolder), 0) << kVoiceFolder;
    synth_.setLookupObserver(&lookups_);
  }

  enum class Missing { kSilentOrNoise, kAnyFallback };

  // The names that found no recording for the text (a noise burst or
  // nothing), or with kAnyFallback also those that shorter recordings stood in for.
  std::vector<std::string> unresolved(std::string_view text,
                                      Missing missing = Missing::kSilentOrNoise) {
    lookups_.seen.clear();
    synth_.diphoneSpeak(synth_.textToDiphonePhonetics(text));
    std::vector<std::string> names;
    for (const auto& l : lookups_.seen) {
      const bool absent = l.result == DiphoneLookup::kNoise || l.result == DiphoneLookup::kSilent;
      if (absent || (missing == Missing::kAnyFallback && l.result == DiphoneLookup::kFallback))
        names.push_back(l.name);
    }
    return names;
  }

  Discard output_;
  DiphoneSynth synth_{output_};
  testing::RecordingLookups lookups_;
};

TEST_F(BuiltVoiceTest, WordsOfTheWordListFindTheirUnits) {
  std::ifstream in(kWordList);
  if (!in) GTEST_SKIP() << kWordList << " is not installed";
  size_t words = 0;
  size_t covered = 0;
  std::map<std::string, int> missing;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    ++words;
    const auto names = unresolved(utf8ToCp1252(line), Missing::kAnyFallback);
    if (names.empty()) ++covered;
    for (const auto& name : names)
      ++missing[name];
  }
  const double share = static_cast<double>(covered) / static_cast<double>(words);
  std::printf("coverage: %zu of %zu words (%.3f %%)\n", covered, words, 100.0 * share);
  for (const auto& [name, count] : missing)
    std::printf("  missing %s x%d\n", name.c_str(), count);
  EXPECT_GE(share, 0.995);
}

// Every syllable the spelling allows: onsets (letters and digraphs), vowels
// with every accent, and the endings a syllable can have.
TEST_F(BuiltVoiceTest, EverySyllableOfThePhoneNotationIsRecorded) {
  const char* onsets[] = {"",   "b",  "c",  "d",  "f",  "g",  "j",  "k",  "l",    "m",  "n",
                          "p",  "r",  "s",  "t",  "v",  "x",  "z",  "ch", "lh",   "nh", "rr",
                          "ss", "qu", "gu", "br", "cl", "pr", "tr", "fl", "\xE7", "h"};
  const char* vowels[] = {"a",    "e",    "i",    "o",    "u",    "\xE1", "\xE9", "\xED", "\xF3",
                          "\xFA", "\xE2", "\xEA", "\xF4", "\xE3", "\xF5", "\xE0", "\xFC"};
  const char* endings[] = {"", "s", "r", "l", "m", "n", "z", "x", "i", "u", "ns", "is", "us"};
  const char* diphthongs[] = {"\xE3o",
                              "\xF5"
                              "e",
                              "\xE3"
                              "e",
                              "\xE3os",
                              "\xF5"
                              "es",
                              "\xE3"
                              "es"};
  std::vector<std::string> nuclei;
  for (const char* vowel : vowels) {
    for (const char* ending : endings)
      nuclei.push_back(std::string(vowel) + ending);
  }
  nuclei.insert(nuclei.end(), std::begin(diphthongs), std::end(diphthongs));
  std::vector<std::string> failures;
  for (const char* onset : onsets) {
    for (const std::string& nucleus : nuclei) {
      {
        // Alone, and before a syllable, as in a longer word.
        for (const std::string& word :
             {std::string(onset) + nucleus, std::string("pa") + onset + nucleus + "ta"}) {
          for (const auto& name : unresolved(word))
            failures.push_back(word + " -> " + name);
        }
      }
    }
  }
  for (const auto& f : failures)
    ADD_FAILURE() << cp1252ToUtf8(f);
}

// Recordings are cut at a quiet point of their waveform: next to silence (a
// word's edge) or to another recording cut the same way, the first and last
// samples step no further than the waveform steps right beside them (or than
// a few steps of the 8-bit grain).
TEST_F(BuiltVoiceTest, RecordingsMeetSilenceWithoutAStep) {
  constexpr size_t kBeside = 16;
  DiphoneDatabase database;
  ASSERT_TRUE(database.open(std::string(kVoiceFolder) + "/DIFONES2.IND",
                            std::string(kVoiceFolder) + "/DIFONES2.DIF"));
  ASSERT_GT(database.units().size(), 100u);
  const auto largestStep = [](std::span<const uint8_t> x) {
    int step = 4;
    for (size_t i = 1; i < x.size(); ++i)
      step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
  };
  std::string previous;
  for (const DiphoneUnit& unit : database.units()) {
    EXPECT_LT(previous, unit.name) << "index not sorted";
    previous = unit.name;
    const auto samples = database.find(unit.name);
    ASSERT_TRUE(samples) << unit.name;
    ASSERT_GT(samples->size(), 200u) << unit.name;
    EXPECT_LE(std::abs(samples->front() - 128), largestStep(samples->first(kBeside))) << unit.name;
    EXPECT_LE(std::abs(samples->back() - 128), largestStep(samples->last(kBeside))) << unit.name;
  }
}

}  // namespace
}  // namespace celunova
