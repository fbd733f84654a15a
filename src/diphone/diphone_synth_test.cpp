// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_synth.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diphone/diphone_fixture.h"
#include "diphone/diphone_wave.h"

namespace celunova {
namespace {

using testing::RecordingOutput;
using testing::TestVoiceFolder;

using Lookup = testing::LookupSeen;

// Speaks phonetic strings through a voice built from a small made-up database and checks what
// comes out. The observer records which units were looked up, how each lookup ended and how many
// bytes it gave; the recording output keeps the wave images and run reports. Most tests share a
// fixture that opens the voice once per test, while the last one builds its folder step by step to
// check the open codes.
constexpr auto kFound = DiphoneLookup::kFound;
constexpr auto kFallback = DiphoneLookup::kFallback;
constexpr auto kNoise = DiphoneLookup::kNoise;
constexpr auto kSilent = DiphoneLookup::kSilent;

class DiphoneSynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each entry gives a unit's name, its length in samples and the value that fills it. Round
    // lengths make cuts and scales easy to read from the results.
    folder_.writeDatabase({
        {"$KA", 1000, 10},
        {"$A", 1000, 20},
        {"$S", 500, 30},
        {"$RR", 600, 40},
        {"$T", 300, 50},
        {"$RA", 900, 60},
        {"$AW", 700, 70},
        {"$AWTIL", 700, 80},
        {"$KACIRC", 1000, 200},
        {"$ACIRC", 900, 210},
        {"$NN", 700, 220},
        {"$DJA", 900, 230},
        {"$TCHI", 900, 240},
        {"$EYCIRC", 800, 250},
        {"$KE", 1000, 5},
    });
    folder_.writeFile("regras.rgr", "(A)=a|\n(K)= k|\n");
    folder_.writeFile("portug.exc", "");
    // The number in the name is the character code: 99 for c, 44 for the comma.
    folder_.writeLetterSound("_99", 1234, 1);
    folder_.writeLetterSound("_44", 300, 2);
    ASSERT_EQ(synth_.openFolders(folder_.path(), folder_.path()), 0);
    synth_.setLookupObserver(&lookups_);
  }

  // Clears the earlier lookups and images first, so a test can call it repeatedly and see just the
  // latest run.
  std::vector<Lookup> speak(std::string_view phonetics) {
    lookups_.seen.clear();
    output_.images.clear();
    synth_.diphoneSpeak(phonetics);
    return lookups_.seen;
  }

  TestVoiceFolder folder_;
  RecordingOutput output_;
  // Declared after output_, which it keeps by reference.
  DiphoneSynth synth_{output_};
  testing::RecordingLookups lookups_;
};

// The byte counts can be worked out by hand. An unstressed $KA keeps 1000 - 400 = 600; before a
// final s that becomes 600 * 0.7 = 420, and before a glide 600 * 0.6 = 360. $T and $S keep their
// full length because their names have two characters.
TEST_F(DiphoneSynthTest, GroupsResolveToNamedUnits) {
  struct Case {
    std::string phonetics;
    std::vector<Lookup> lookups;
  } cases[] = {
      // The cut takes 400 bytes from unstressed units longer than two characters.
      {"[kA]", {{"$KA", kFound, 1000}}},
      {"[ka]", {{"$KA", kFound, 600}}},
      {"[a]", {{"$A", kFound, 1000}}},
      // After the stressed vowel the word is unstressed again; "[" starts a word.
      {"[ka kA ka][ka]",
       {{"$KA", kFound, 600}, {"$KA", kFound, 1000}, {"$KA", kFound, 600}, {"$KA", kFound, 600}}},
      // Two consonants: the first alone, then the rest.
      {"[tra]", {{"$T", kFound, 300}, {"$RA", kFound, 500}}},
      // dj, tch, rr, ks, nh are one onset.
      {"[dja]", {{"$DJA", kFound, 500}}},
      {"[tchi]", {{"$TCHI", kFound, 500}}},
      {"[karr]", {{"$KA", kFound, 600}, {"$RR", kFound, 200}}},
      {"[kat]", {{"$KA", kFound, 600}, {"$T", kFound, 300}}},
      // A final s: the rest at 0.7.
      {"[kas]", {{"$KA", kFound, 420}, {"$S", kFound, 500}}},
      // A glide: the rest at 0.6, then vowel and glide.
      {"[kaw]", {{"$KA", kFound, 360}, {"$AW", kFound, 300}}},
      // A nasal glide: the front as a closed vowel at 0.6, then vowel, glide, mark.
      {"[kA~w]", {{"$KACIRC", kFound, 600}, {"$AWTIL", kFound, 700}}},
      {"[a~w]", {{"$AWTIL", kFound, 300}}},
      {"[ke^y]",
       {{"$KECIRC", kFallback, 0},
        {"$K", kNoise, 300},
        {"$ECIRC", kSilent, 0},
        {"$EYCIRC", kFound, 400}}},
      // Fallbacks of a missing name.
      {"[kaa]", {{"$KAA", kFallback, 0}, {"$KA", kFound, 540}, {"$A", kFound, 1000}}},
      {"[ka~]", {{"$KATIL", kFallback, 0}, {"$KACIRC", kFound, 900}, {"$NN", kFound, 270}}},
      {"[ka^]", {{"$KACIRC", kFound, 600}}},
      {"[x]", {{"$X", kNoise, 300}}},
      {"[ch]", {{"$CH", kSilent, 0}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(speak(c.phonetics), c.lookups) << c.phonetics;
}

// The first slash comes after five characters and is dropped; the second comes after ten, more
// than eight, and splits the group.
TEST_F(DiphoneSynthTest, AGroupOfNineCharactersEndsAtTheNextSlash) {
  const auto lookups = speak("[kakak/akaka/ka]");
  ASSERT_FALSE(lookups.empty());
  EXPECT_EQ(lookups.front().name, "$KAKAKAKAKA");  // ten characters before the split, "ka" after
  EXPECT_EQ(lookups.back(), (Lookup{"$KA", kFound, 600}));
  // The split is not a blank, so the word pause follows it.
  const auto samples = output_.samples();
  ASSERT_GE(samples.size(), 700u);
  // The last 600 samples are the cut "ka", so the 100 before them are the pause; 128 is the middle
  // value of unsigned 8-bit sound, that is, silence.
  EXPECT_TRUE(
      std::all_of(samples.end() - 700, samples.end() - 600, [](uint8_t b) { return b == 128; }));
}

TEST_F(DiphoneSynthTest, CutNeverGoesBelowTheMinimum) {
  // A cut of 400 would leave 600 bytes, so the minimum of 700 holds.
  synth_.diphoneSetTiming(400, 700, 100);
  EXPECT_EQ(speak("[ka]"), (std::vector<Lookup>{{"$KA", kFound, 700}}));
  // A minimum longer than the unit leaves it whole and does not stretch it.
  synth_.diphoneSetTiming(400, 5000, 100);
  EXPECT_EQ(speak("[ka]"), (std::vector<Lookup>{{"$KA", kFound, 1000}}));
  // A cut longer than the unit leaves nothing when the minimum is 0, yet the lookup still counts
  // as found.
  synth_.diphoneSetTiming(2000, 0, 100);
  EXPECT_EQ(speak("[ka]"), (std::vector<Lookup>{{"$KA", kFound, 0}}));
}

TEST_F(DiphoneSynthTest, ACutUnitEndsInSilenceWithoutAJump) {
  speak("[ka]");
  const auto samples = output_.samples();
  ASSERT_EQ(samples.size(), 600u);
  EXPECT_EQ(samples[0], 10);
  EXPECT_NEAR(samples.back(), 128, 5);
  // The unit is filled with 10 and must end near 128. A sudden step would be 118, so a limit of 5
  // between neighbours shows a gradual passage.
  for (size_t i = 1; i < samples.size(); ++i)
    EXPECT_LE(std::abs(samples[i] - samples[i - 1]), 5) << i;
}

TEST_F(DiphoneSynthTest, PausesBetweenWordsAndAtPunctuation) {
  struct Case {
    std::string phonetics;
    size_t samples;
  } cases[] = {
      {"[kA kA]", 2000},         // a blank joins groups without a pause
      {"[kA][kA]", 2100},        // the word pause, 100 bytes
      {"[kA][ /_,][kA]", 6200},  // "," 4000 and the word pauses around it
      {"[ /_.]", 8000},         {"[ /_:]", 8000}, {"[ /_;]", 6000},
  };
  // The third row adds up as 1000 + 100 + 4000 + 100 + 1000 = 6200.
  for (const Case& c : cases) {
    speak(c.phonetics);
    EXPECT_EQ(output_.samples().size(), c.samples) << c.phonetics;
  }
  synth_.diphoneSetTiming(400, 0, 250);  // silence comes in blocks of 100
  speak("[kA][kA]");
  // Of the 250 bytes asked for, two full blocks are added: 2000 + 200.
  EXPECT_EQ(output_.samples().size(), 2200u);
  synth_.diphoneSetTiming(400, 0, 100);
  lookups_.seen.clear();
  output_.images.clear();
  // With letter sounds chosen, the comma plays its recording, 300 samples of value 2, in place of
  // the 4000-byte pause.
  synth_.diphoneSpeak("[ /_,]", DiphonePunctuation::kLetterSounds);
  EXPECT_EQ(output_.samples(), std::vector<uint8_t>(300, 2));
}

TEST_F(DiphoneSynthTest, LetterSoundsComeFromTheLettersFolder) {
  speak("[ /_c]");
  EXPECT_EQ(output_.samples(), std::vector<uint8_t>(1234, 1));
  speak("[ /_d]");  // no file: nothing
  EXPECT_TRUE(output_.images.empty());
  // The dash becomes the group "_TRACO", and 84 is the code of its T.
  folder_.writeLetterSound("_84", 10, 3);
  speak("[|]");  // the dash
  EXPECT_EQ(output_.samples(), std::vector<uint8_t>(10, 3));
}

TEST_F(DiphoneSynthTest, AConsonantWordIsSpelledWithLowerCaseLetterSounds) {
  folder_.writeLetterSound("_112", 5, 7);
  folder_.writeLetterSound("_102", 6, 8);
  // 99, 112 and 102 are the codes of c, p and f, so the capitals must have been lowered on the
  // way.
  speak(synth_.textToDiphonePhonetics("CPF"));
  std::vector<uint8_t> expected(1234, 1);     // _99
  expected.insert(expected.end(), 100, 128);  // word pauses between the spelled letters
  expected.insert(expected.end(), 5, 7);
  expected.insert(expected.end(), 100, 128);
  expected.insert(expected.end(), 6, 8);
  EXPECT_EQ(output_.samples(), expected);
}

TEST_F(DiphoneSynthTest, ImagesAreHandedOverBeforeTheyFill) {
  std::string many = "[";
  // 70 stressed units of 1000 samples make 70000: 63 whole units in the first image and the other
  // 7 in the second.
  for (int k = 0; k < 70; ++k)
    many += " kA";
  many += "]";
  speak(many);
  ASSERT_EQ(output_.images.size(), 2u);
  EXPECT_EQ(output_.parts[output_.parts.size() - 2], DiphoneOutput::ImagePart::kMore);
  EXPECT_EQ(output_.parts.back(), DiphoneOutput::ImagePart::kLast);
  EXPECT_EQ(output_.images[0].size(), 44u + 63000u);
  EXPECT_EQ(output_.images[1].size(), 44u + 7000u);
  const auto& header = output_.images[0];
  EXPECT_EQ(std::string(header.begin(), header.begin() + 4), "RIFF");
  // WAV header fields are little-endian: data size at byte 40, sample rate at 24, bits per sample
  // at 34. Three bytes are enough for 63000.
  EXPECT_EQ(header[40] | header[41] << 8 | header[42] << 16, 63000);
  EXPECT_EQ(header[24] | header[25] << 8, 11025);
  EXPECT_EQ(header[34], 8);
}

TEST_F(DiphoneSynthTest, APendingKeyStopsTheRun) {
  std::string many = "[";
  // 200 units would need several images at 63000 samples each, so a single image proves that the
  // run ended early.
  for (int k = 0; k < 200; ++k)
    many += " kA";
  many += "]";
  output_.keyAfterImages = 1;
  speak(many);
  EXPECT_EQ(output_.images.size(), 1u);
}

TEST_F(DiphoneSynthTest, ReportsEveryRunAndStaysQuietWhenClosed) {
  output_.runs.clear();
  speak("[kA]");
  synth_.diphoneClose();
  EXPECT_FALSE(synth_.isOpen());
  // The closed voice still reports the run, which is why two are expected, but produces no image.
  speak("[kA]");
  EXPECT_EQ(output_.runs, (std::vector<std::string>{"[kA]", "[kA]"}));
  EXPECT_TRUE(output_.images.empty());
}

// Each step supplies the part that was missing before, so the expected codes follow the order in
// which openFolders checks: letters folder, diphone folder, database, rules, exceptions.
TEST(DiphoneOpenTest, CodesAndTheMissingPart) {
  RecordingOutput output;
  DiphoneSynth synth(output);
  TestVoiceFolder folder;
  const std::string f = folder.path();
  EXPECT_EQ(synth.openFolders(f + "/none", f), 1);
  // Folder names are reported with the slash that openFolders appends.
  EXPECT_EQ(synth.unreadable(), f + "/none/");
  EXPECT_EQ(synth.openFolders(f, f + "/nada"), 1);
  EXPECT_EQ(synth.unreadable(), f + "/nada/");
  EXPECT_EQ(synth.openFolders(f, f), 1);
  EXPECT_EQ(synth.unreadable(), f + "/DIFONES2.IND");
  folder.writeDatabase({{"$A", 10, 20}});
  EXPECT_EQ(synth.openFolders(f, f), 2);
  EXPECT_EQ(synth.unreadable(), f + "/regras.rgr");
  folder.writeFile("regras.rgr", "(A)=a|\n");
  EXPECT_EQ(synth.openFolders(f, f), 2);
  EXPECT_EQ(synth.unreadable(), f + "/portug.exc");
  // An empty exceptions file is enough; it has to exist, not to hold entries.
  folder.writeFile("portug.exc", "");
  EXPECT_EQ(synth.openFolders(f, f), 0);
  // A good open clears the name left by the failed one before it.
  EXPECT_EQ(synth.unreadable(), "");
  EXPECT_TRUE(synth.isOpen());
  EXPECT_EQ(synth.diphoneFolder(), f + "/");
}

}  // namespace
}  // namespace celunova
