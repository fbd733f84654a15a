// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the built-in voice's phonetics against espeak-ng's Brazilian
// Portuguese voice over a word list:
//   stress_check FOLDER ORACLE [--gate STRESS QUALITY] [--show stress|quality|unstressed]
//                [--explain WORD]
// ORACLE holds "word<TAB>espeak phonemes" lines (tools/tts tts_oracle). Figures:
// - stress on espeak-ng's letter: both readings traced back to the written
//   vowel letter they stress (stressed_letter.h), so that a letter heard as
//   a glide by one and as a syllable by the other is no miss; a word of one
//   vowel is stressed on it, marked or not (our stress rules leave one-vowel
//   words unmarked), and one espeak-ng marks with a secondary stress only is
//   stressed there;
// - words of two or more vowels with no stressed vowel at all;
// - where the stress agrees, a stressed e or o open or closed as espeak-ng
//   has it.
// With --gate the exit code tells whether stress and quality reached their
// bounds (77: no oracle); --show lists the words that miss on stderr;
// --explain shows how both readings of a word were traced to its letters.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diphone/diphone_synth.h"
#include "espeak_oracle.h"
#include "stressed_letter.h"
#include "text/char_classes.h"
#include "text/cp1252.h"

namespace {

using namespace celunova;
using namespace celunova::tools;

constexpr int kSkipped = 77;  // ctest's skip code

class Discard : public DiphoneOutput {
 public:
  void playImage(std::span<const uint8_t>, ImagePart) override {}
  bool keyPending() override { return false; }
  void reportRun(std::string_view) override {}
};

bool isOurVowel(char c) {
  return std::string_view("aeiouAEIOU").find(c) != std::string_view::npos;
}

bool oursUnmarked(const std::string& phonetics) {
  return std::none_of(phonetics.begin(), phonetics.end(),
                      [](char c) { return isOurVowel(c) && isAsciiUpper(c); });
}

// The stressed e or o as open ('E', 'O') or closed ('e', 'o'); 0 for other vowels.
char oursStressedQuality(const std::string& phonetics) {
  for (size_t i = 0; i < phonetics.size(); ++i) {
    const char c = phonetics[i];
    if (isOurVowel(c) && isAsciiUpper(c)) {
      if (c != 'E' && c != 'O') return 0;
      const bool closed =
          i + 1 < phonetics.size() && (phonetics[i + 1] == '^' || phonetics[i + 1] == '~');
      return closed ? static_cast<char>(c + 32) : c;
    }
  }
  return 0;
}

void explain(const std::string& letters, const std::string& phonetics, const std::string& theirs) {
  for (const auto& [who, reading] : {std::pair{"ours", ourVowelSounds(phonetics)},
                                     std::pair{"espeak-ng", espeakVowelSounds(theirs)}}) {
    std::printf("%-9s sounds %s, stressed sound %d, letter %d of %s\n", who,
                soundsText(reading).c_str(), reading.stressed, stressedLetter(letters, reading),
                letters.c_str());
  }
}

struct Tally {
  long words = 0;
  long stress = 0;
  long unstressed = 0;
  long qualityWords = 0;
  long qualitySame = 0;
  static double percent(long part, long whole) {
    return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: stress_check FOLDER ORACLE [--gate STRESS QUALITY] "
                 "[--show stress|quality|unstressed]\n");
    return 2;
  }
  bool gate = false;
  double minStress = 0, minQuality = 0;
  std::string show;
  std::string explained;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gate") == 0 && i + 2 < argc) {
      gate = true;
      minStress = std::atof(argv[++i]);
      minQuality = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
      show = argv[++i];
    } else if (std::strcmp(argv[i], "--explain") == 0 && i + 1 < argc) {
      explained = argv[++i];
    }
  }
  Discard output;
  DiphoneSynth synth(output);
  if (synth.openFolders(argv[1], argv[1]) != 0) {
    std::fprintf(stderr, "stress_check: cannot open the voice in %s\n", argv[1]);
    return 2;
  }
  const auto oracle = readOracle(argv[2]);
  if (!oracle) {
    std::fprintf(stderr, "stress_check: no oracle %s\n", argv[2]);
    return kSkipped;
  }
  Tally t;
  for (const auto& [word, theirs] : *oracle) {
    if (!explained.empty() && word != explained) continue;
    const std::string cp1252 = utf8ToCp1252(word);
    const std::string phonetics = synth.textToDiphonePhonetics(cp1252);
    const std::string letters = vowelLetters(cp1252);
    const int ours = stressedLetter(letters, ourVowelSounds(phonetics));
    ++t.words;
    const bool unstressed =
        oursUnmarked(phonetics) &&
        std::count_if(letters.begin(), letters.end(), [](char c) { return isOurVowel(c); }) >= 2;
    t.unstressed += unstressed;
    const bool same = ours == stressedLetter(letters, espeakVowelSounds(theirs));
    t.stress += same;
    const char theirQuality = same ? espeakStressedQuality(theirs) : 0;
    const char ourQuality = oursStressedQuality(phonetics);
    const bool qualityMeasured = theirQuality != 0 && ourQuality != 0;
    t.qualityWords += qualityMeasured;
    t.qualitySame += qualityMeasured && theirQuality == ourQuality;
    const bool listed = (show == "stress" && !same) || (show == "unstressed" && unstressed) ||
                        (show == "quality" && qualityMeasured && theirQuality != ourQuality);
    if (!explained.empty()) explain(letters, phonetics, theirs);
    if (listed) {
      std::fprintf(stderr, "%s\t%s\t%s\n", word.c_str(), cp1252ToUtf8(phonetics).c_str(),
                   theirs.c_str());
    }
  }
  const double stress = Tally::percent(t.stress, t.words);
  const double quality = Tally::percent(t.qualitySame, t.qualityWords);
  std::printf("stress on espeak-ng's letter: %ld of %ld words (%.2f %%)\n", t.stress, t.words,
              stress);
  std::printf("words of two or more vowels with no stressed vowel: %ld\n", t.unstressed);
  std::printf("stressed e and o open or closed as espeak-ng has them: %ld of %ld (%.2f %%)\n",
              t.qualitySame, t.qualityWords, quality);
  if (!gate) return 0;
  const bool passed = stress >= minStress && quality >= minQuality;
  if (!passed) {
    std::fprintf(stderr, "stress_check: below the gate (stress %.2f, quality %.2f)\n", minStress,
                 minQuality);
  }
  return passed ? 0 : 1;
}
