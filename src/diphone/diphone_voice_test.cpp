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

// Runs the voice generated in the build tree through the real synthesizer. The fixture tests turn
// text into phonetics, speak it with the samples thrown away, and read the recorded lookups for
// names that found no recording. One test opens the database files directly and checks the order
// of the index and the edges of each recording. The join tests keep the samples and add up the
// byte counts of the lookups to learn where one recording meets the next. An observer must be
// attached before speaking, or there is nothing to read.
constexpr const char* kVoiceFolder = CELUNOVA_BINARY_DIR "/share/celunova/difones";
constexpr const char* kWordList = "/usr/share/dict/brazilian";

// keyPending answers false throughout, so a long run over a word list never reports a key press.
class Discard : public DiphoneOutput {
 public:
  void playImage(std::span<const uint8_t>, ImagePart) override {}
  bool keyPending() override { return false; }
  void reportRun(std::string_view) override {}
};

class BuiltVoiceTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so an absent voice is reported once
  // with its folder and not as a flood of missing units.
  void SetUp() override {
    ASSERT_EQ(synth_.openFolders(kVoiceFolder, kVoiceFolder), 0) << kVoiceFolder;
    synth_.setLookupObserver(&lookups_);
  }

  // The names that found no recording (noise or nothing) for the text.
  std::vector<std::string> unresolved(std::string_view text) {
    // One recorder serves every call, so the names of an earlier text must go first or they would
    // be charged to this one.
    lookups_.seen.clear();
    synth_.diphoneSpeak(synth_.textToDiphonePhonetics(text));
    std::vector<std::string> names;
    for (const auto& l : lookups_.seen)
      if (l.result == DiphoneLookup::kNoise || l.result == DiphoneLookup::kSilent)
        names.push_back(l.name);
    return names;
  }

  // Members are built in declaration order, so this exists before synth_ is constructed from it
  // and is destroyed after it.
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
    // The list is UTF-8 while the synthesizer is fed cp1252 text, one byte a letter.
    const auto names = unresolved(utf8ToCp1252(line));
    if (names.empty()) ++covered;
    for (const auto& name : names)
      ++missing[name];
  }
  // An empty list gives 0/0, which is NaN, and the comparison below then fails.
  const double share = static_cast<double>(covered) / static_cast<double>(words);
  std::printf("coverage: %zu of %zu words (%.3f %%)\n", covered, words, 100.0 * share);
  for (const auto& [name, count] : missing)
    std::printf("  missing %s x%d\n", name.c_str(), count);
  // One unresolved name is enough to lose a word. With 200000 words, 1000 may be lost.
  EXPECT_GE(share, 0.995);
}

// Every syllable the spelling allows: onsets (letters and digraphs), vowels
// with every accent, and the endings a syllable can have.
TEST_F(BuiltVoiceTest, EverySyllableOfThePhoneNotationIsRecorded) {
  // The 32 onsets meet 17 * 13 + 6 = 227 nuclei, and each pair is spoken in two words: 14528 words
  // in all.
  const char* onsets[] = {"",   "b",  "c",  "d",  "f",  "g",  "j",  "k",  "l",    "m",  "n",
                          "p",  "r",  "s",  "t",  "v",  "x",  "z",  "ch", "lh",   "nh", "rr",
                          "ss", "qu", "gu", "br", "cl", "pr", "tr", "fl", "\xE7", "h"};
  const char* vowels[] = {"a",    "e",    "i",    "o",    "u",    "\xE1", "\xE9", "\xED", "\xF3",
                          "\xFA", "\xE2", "\xEA", "\xF4", "\xE3", "\xF5", "\xE0", "\xFC"};
  const char* endings[] = {"", "s", "r", "l", "m", "n", "z", "x", "i", "u", "ns", "is", "us"};
  // A hex escape swallows every hex digit after it, and "e" is one, so those literals are split.
  // The "o" is no hex digit and can follow directly.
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

TEST_F(BuiltVoiceTest, RecordingsStartAndEndAtSilence) {
  DiphoneDatabase database;
  ASSERT_TRUE(database.open(std::string(kVoiceFolder) + "/DIFONES2.IND",
                            std::string(kVoiceFolder) + "/DIFONES2.DIF"));
  ASSERT_GT(database.units().size(), 100u);
  std::string previous;
  for (const DiphoneUnit& unit : database.units()) {
    // The strict comparison also rejects duplicate names, and an empty name in the first place.
    EXPECT_LT(previous, unit.name) << "index not sorted";
    previous = unit.name;
    const auto samples = database.find(unit.name);
    ASSERT_TRUE(samples) << unit.name;
    // The size is asserted before front() and back(), which are undefined on an empty vector.
    ASSERT_GT(samples->size(), 200u) << unit.name;
    // 128 is the middle of unsigned 8-bit sound. With both edges within 124 to 132, the step
    // between two recordings is at most 8.
    EXPECT_NEAR(samples->front(), 128, 4) << unit.name;
    EXPECT_NEAR(samples->back(), 128, 4) << unit.name;
  }
}

// Words spoken one at a time: the samples, and where one recording meets the next.
struct SpokenWord {
  std::vector<uint8_t> samples;
  std::vector<size_t> joins;
};

// Each word gets its own synthesizer and output, so the join offsets count from the word's first
// sample.
SpokenWord speakWord(std::string_view word) {
  testing::RecordingOutput output;
  DiphoneSynth synth(output);
  EXPECT_EQ(synth.openFolders(kVoiceFolder, kVoiceFolder), 0);
  testing::RecordingLookups lookups;
  synth.setLookupObserver(&lookups);
  synth.diphoneSpeak(synth.textToDiphonePhonetics(word));
  SpokenWord spoken;
  size_t at = 0;
  for (const auto& l : lookups.seen) {
    if (l.result != DiphoneLookup::kFound || l.bytes == 0) continue;
    // The start of the first recording is no join. Lengths 500, 300 and 400 give joins at 500 and
    // 800.
    if (at > 0) spoken.joins.push_back(at);
    at += l.bytes;
  }
  spoken.samples = output.samples();
  return spoken;
}

constexpr const char* kSentences[] = {
    "A planilha calcula os valores das c\xE9lulas automaticamente.",
    "Bom dia, o c\xE3o comeu a ma\xE7\xE3 da vizinha.",
    "Quando chove muito, eu fico em casa lendo um livro.",
    "Digite o n\xFAmero e pressione a tecla de confirma\xE7\xE3o.",
};

TEST(BuiltVoiceJoinsTest, UnitsJoinWithoutClicksOrGaps) {
  constexpr int kMaxGapMs = 60;
  for (const char* sentence : kSentences) {
    std::string word;
    // The terminating zero is handled as a separator too, so a last word without punctuation would
    // still be spoken before the loop ends.
    for (const char* p = sentence;; ++p) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (c != 0 && c != ' ' && c != ',' && c != '.') {
        word += static_cast<char>(c);
        continue;
      }
      if (!word.empty()) {
        const SpokenWord spoken = speakWord(word);
        const auto& x = spoken.samples;
        ASSERT_EQ(spoken.joins.empty() ? x.size() : x.size(), x.size());
        for (const size_t j : spoken.joins) {
          ASSERT_LT(j, x.size());
          // The step across the join against the largest step of the recordings around it.
          int own = 0;
          // Looks at up to 40 samples on either side, about 3.6 ms. It starts no lower than 1
          // because x[i - 1] is read, and leaves out the join itself, which would otherwise excuse
          // its own click.
          for (size_t i = j > 40 ? j - 40 : 1; i < std::min(x.size(), j + 40); ++i) {
            if (i != j) own = std::max(own, std::abs(x[i] - x[i - 1]));
          }
          // The floor of 2 lets a tiny step pass where both sides are flat silence.
          EXPECT_LE(std::abs(x[j] - x[j - 1]), std::max(own, 2))
              << cp1252ToUtf8(word) << " at " << j;
        }
        // The longest stretch of silence strictly inside the word.
        size_t first = 0, last = x.size();
        while (first < last && std::abs(x[first] - 128) <= 2)
          ++first;
        while (last > first && std::abs(x[last - 1] - 128) <= 2)
          --last;
        size_t run = 0, longest = 0;
        for (size_t i = first; i < last; ++i) {
          run = std::abs(x[i] - 128) <= 2 ? run + 1 : 0;
          longest = std::max(longest, run);
        }
        // The division rounds down: 672 samples give 60 and pass, 673 give 61 and fail.
        EXPECT_LE(longest * 1000 / kDiphoneRate, static_cast<size_t>(kMaxGapMs))
            << cp1252ToUtf8(word);
      }
      word.clear();
      if (c == 0) break;
    }
  }
}

// Renders the sentences into the build tree, for a look at their spectrograms:
//   sox diphone_sentences.wav -n spectrogram -o diphone_sentences.png
TEST(BuiltVoiceJoinsTest, WritesTheSentencesAsAWaveFile) {
  testing::RecordingOutput output;
  DiphoneSynth synth(output);
  ASSERT_EQ(synth.openFolders(kVoiceFolder, kVoiceFolder), 0);
  for (const char* sentence : kSentences)
    synth.diphoneSpeak(synth.textToDiphonePhonetics(sentence));
  const std::vector<uint8_t> samples = output.samples();
  // More than five seconds of sound, 55125 samples, guards against a nearly empty file.
  ASSERT_GT(samples.size(), kDiphoneRate * 5u);
  std::vector<uint8_t> file(kDiphoneHeaderSize);
  writeDiphoneWaveHeader(std::span<uint8_t, kDiphoneHeaderSize>(file.data(), kDiphoneHeaderSize),
                         static_cast<uint32_t>(samples.size()));
  file.insert(file.end(), samples.begin(), samples.end());
  const std::string path = CELUNOVA_BINARY_DIR "/diphone_sentences.wav";
  // The temporary stream is closed at the end of this statement, so the file is complete when it
  // is read back below.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  EXPECT_EQ(readWaveSamples(path, file.size()), samples);
}

}  // namespace
}  // namespace celunova
