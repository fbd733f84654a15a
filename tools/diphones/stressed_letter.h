// SPDX-License-Identifier: GPL-3.0-or-later
// Which written vowel letter a reading of a word stresses. A reading's
// vowel sounds (vowels and glides) are paired with the word's vowel letters
// in order, by the least costly alignment: a sound pairs freely with a
// letter it can spell (the o of pão heard as a glide, a final e heard as i,
// the h of lh as the glide espeak-ng writes for it), at a cost with any other
// letter; a sound without a letter (the glide of a closing l, the nasal
// glide of bem) or a letter without a sound (the silent u of que) costs too,
// a glide that opens a syllable more than one that closes it. Two readings
// that agree on the stressed letter agree on the stress, however each split
// the vowels around it into syllables (ciência, reunir, miudinho).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace celunova::tools {

enum class SoundKind { kVowel, kOpeningGlide, kClosingGlide };

struct VowelSound {
  char sound;  // the letter it sounds like: a e i o u, or y (espeak-ng's reduced vowel)
  SoundKind kind;
};

struct VowelSounds {
  std::vector<VowelSound> sounds;
  int stressed = -1;   // index of the stressed sound; -1: none
  int vowels = 0;      // sounds that are vowels, not glides
  int soleVowel = -1;  // the vowel of a reading that has only one
};

// Our phonetics: vowels (the stressed one in upper case) and the glides y, w.
VowelSounds ourVowelSounds(std::string_view phonetics);

// espeak-ng's phonemes ("'" before the stressed vowel; where there is none,
// the last secondary stress ",").
VowelSounds espeakVowelSounds(std::string_view phonemes);

// The word's vowel letters (cp1252, accents after mapping) as a e i o u; "-"
// stands for a u that may be silent (que, gui), "h" for the h of lh and nh.
std::string vowelLetters(std::string_view cp1252Word);

// The index among `letters` of the letter the stressed sound comes from; -1
// when the reading stresses none. A word of one vowel is stressed on it.
int stressedLetter(const std::string& letters, const VowelSounds& reading);

// The sounds as text, glides in upper case (for explaining a word).
std::string soundsText(const VowelSounds& reading);

}  // namespace celunova::tools
