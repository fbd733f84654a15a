// SPDX-License-Identifier: GPL-3.0-or-later
// Measures how often the built-in voice stresses the vowel that espeak-ng's
// Brazilian Portuguese voice stresses, over a word list:
//   stress_check FOLDER WORDLIST [STEP [MINIMUM_PERCENT]]
// Every STEP-th word is checked (1 = all). Stress positions are compared as
// the number of vowel nuclei before the stressed one (the ends of words
// differ in how vowel pairs such as "ia" are split, the beginnings rarely).
// Where both agree, a stressed e or o is also compared as open or closed. With MINIMUM_PERCENT
// the exit code tells whether the share reached it (77: no word list). Mismatches go to stderr.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "diphone/diphone_synth.h"
#include "espeak_oracle.h"
#include "text/char_classes.h"
#include "text/cp1252.h"

namespace {

using namespace celunova;
using namespace celunova::tools;

class Discard : public DiphoneOutput {
 public:
  void playImage(std::span<const uint8_t>, ImagePart) override {}
  bool keyPending() override { return false; }
  void reportRun(std::string_view) override {}
};

constexpr int kSkipped = 77;  // ctest's skip code

bool isOurVowel(char c) {
  return std::string_view("aeiouAEIOU").find(c) != std::string_view::npos;
}

// Nuclei before the upper-case vowel of our phonetics.
int oursBeforeStress(const std::string& phonetics) {
  int before = 0;
  for (const char c : phonetics) {
    if (!isOurVowel(c)) continue;
    if (celunova::isAsciiUpper(c)) return before;
    ++before;
  }
  return kNoStress;
}

// The stressed e or o as open ('E', 'O') or closed ('e', 'o'); 0 for other vowels.
char oursStressedQuality(const std::string& phonetics) {
  for (size_t i = 0; i < phonetics.size(); ++i) {
    const char c = phonetics[i];
    if (c != 'E' && c != 'O') continue;
    const bool closed =
        i + 1 < phonetics.size() && (phonetics[i + 1] == '^' || phonetics[i + 1] == '~');
    return closed ? static_cast<char>(c + 32) : c;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: stress_check FOLDER WORDLIST [STEP [MINIMUM_PERCENT]]\n");
    return 2;
  }
  const int step = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  const double minimum = argc > 4 ? std::atof(argv[4]) : 0.0;
  Discard output;
  DiphoneSynth synth(output);
  if (synth.openFolders(argv[1], argv[1]) != 0) {
    std::fprintf(stderr, "stress_check: cannot open the voice in %s\n", argv[1]);
    return 2;
  }
  if (!openEspeakOracle()) {
    std::fprintf(stderr, "stress_check: espeak-ng pt-br voice not available\n");
    return 2;
  }
  std::ifstream in(argv[2]);
  if (!in) {
    std::fprintf(stderr, "stress_check: no word list %s\n", argv[2]);
    return kSkipped;
  }
  long words = 0, same = 0, unstressed = 0, index = 0, qualityWords = 0, qualitySame = 0;
  for (std::string word; std::getline(in, word);) {
    if (word.empty() || index++ % step != 0) continue;
    const std::string phonetics = synth.textToDiphonePhonetics(utf8ToCp1252(word));
    const int ours = oursBeforeStress(phonetics);
    const std::string theirs = espeakPhonemes(word);
    ++words;
    if (ours == kNoStress) ++unstressed;
    if (ours == espeakBeforeStress(theirs)) {
      ++same;
      const char quality = espeakStressedQuality(theirs);
      if (quality != 0 && oursStressedQuality(phonetics) != 0) {
        ++qualityWords;
        if (quality == oursStressedQuality(phonetics)) {
          ++qualitySame;
        } else {
          std::fprintf(stderr, "quality\t%s\t%s\t%s\n", word.c_str(),
                       cp1252ToUtf8(phonetics).c_str(), theirs.c_str());
        }
      }
    } else {
      std::fprintf(stderr, "stress\t%s\t%s\t%s\n", word.c_str(), cp1252ToUtf8(phonetics).c_str(),
                   theirs.c_str());
    }
  }
  const double share = words ? 100.0 * static_cast<double>(same) / static_cast<double>(words) : 0.0;
  std::printf(
      "stress: %ld of %ld words agree with espeak-ng (%.2f %%); %ld have no stressed vowel\n", same,
      words, share, unstressed);
  std::printf("stressed e and o: %ld of %ld open or closed as espeak-ng has them (%.2f %%)\n",
              qualitySame, qualityWords,
              qualityWords
                  ? 100.0 * static_cast<double>(qualitySame) / static_cast<double>(qualityWords)
                  : 0.0);
  return share >= minimum ? 0 : 1;
}
