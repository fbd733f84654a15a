// SPDX-License-Identifier: GPL-3.0-or-later
// espeak-ng's Brazilian Portuguese voice as the reference our voices are
// measured against: its phonemes for a word (as `espeak-ng -v pt-br -x`
// writes them) and what they say about the stressed vowel.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace celunova::tools {

inline constexpr int kNoStress = -1;

struct OracleWord {
  std::string word;      // UTF-8
  std::string phonemes;  // espeak-ng's, "'" before the stressed vowel
};

// The "word<TAB>phonemes" lines of a file tts_oracle wrote (lines without a
// tab are skipped); nothing when the file cannot be read.
std::optional<std::vector<OracleWord>> readOracle(const std::string& path);

// Starts espeak-ng with the pt-br voice; false when either is missing.
bool openEspeakOracle();

// The phonemes of one word (UTF-8), "'" before the stressed vowel.
std::string espeakPhonemes(const std::string& word);

// Vowels of espeak's phoneme names ("@" is only the release after a tap).
bool isEspeakVowel(char c);

// Vowel nuclei before the primary stress mark; "I" and "U" right after a
// vowel are the second half of a diphthong. kNoStress without a mark.
int espeakBeforeStress(const std::string& phonemes);

// The stressed e or o as open ('E', 'O') or closed ('e', 'o', also when
// nasal); 0 for other vowels.
char espeakStressedQuality(const std::string& phonemes);

}  // namespace celunova::tools
