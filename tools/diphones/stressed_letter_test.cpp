// SPDX-License-Identifier: GPL-3.0-or-later
#include "stressed_letter.h"

#include <gtest/gtest.h>

#include "text/cp1252.h"

namespace celunova::tools {
namespace {

struct Case {
  const char* word;  // UTF-8
  const char* ours;
  const char* espeak;
  bool agree;
};

// Readings that split the vowels around the stress differently still agree
// on its letter; readings that stress another letter do not.
TEST(StressedLetterTest, ReadingsAgreeByTheLetterTheyStress) {
  const Case cases[] = {
      {"casa", "[ k/A/ z/a^]", "k'az&", true},
      {"casa", "[ k/a/ z/A]", "k'az&", false},
      {"ciência", "[ s/i /E~/ s/i /a^]", "sj'eINsj&", true},  // i as a glide or a syllable
      {"continuáveis", "[ k/o~/ tch/i/ n/u / A/ v/e^/y/s]", "k,oNtSinw'aveIs", true},
      {"reunir", "[ rr/e^/w/ n/I/r]", "x,eun'ir", true},         // eu as a diphthong or not
      {"semente", "[ s/e^/ m/E~/ tch/i]", "s,em'eINtSy", true},  // the glide of a nasal e
      {"caixilho", "[ k/a/y/ ch/I/ lh/u]", "k,aIS'iljU", true},  // the j of lh
      {"família", "[ f/a^/ m/I/ l/i /a^]", "f,&m'ilj&", true},   // the j of lia
      {"família", "[ f/A/ m/i/ l/i /a^]", "f,&m'ilj&", false},
      {"quando", "[ kw/A~/ d/u]", "k'w&~NdU", true},  // the w of qu
      {"sangue", "[ s/A~/ g/i]", "s'&~Ngy", true},    // the silent u
      {"sangue", "[ s/a~/ g/i]", "s'&~Ngy", false},   // no stress at all
      {"que", "[ k/i]", "ky", true},                  // one vowel, marked or not
      {"tinha", "[ tch/I/ nh/a^]", "tS,in^&", true},  // a secondary stress only
  };
  for (const Case& c : cases) {
    const std::string letters = vowelLetters(utf8ToCp1252(c.word));
    const int ours = stressedLetter(letters, ourVowelSounds(c.ours));
    const int theirs = stressedLetter(letters, espeakVowelSounds(c.espeak));
    EXPECT_EQ(ours >= 0 && ours == theirs, c.agree)
        << c.word << " " << c.ours << ": letters " << letters << ", ours " << ours << ", theirs "
        << theirs;
  }
}

}  // namespace
}  // namespace celunova::tools
