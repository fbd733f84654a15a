// SPDX-License-Identifier: GPL-3.0-or-later
// Writes espeak-ng's phonemes for every word of a word list, once, so that
// the agreement measure does not ask espeak-ng again at every run:
//   tts_oracle WORDLIST OUT     (lines "word<TAB>phonemes", UTF-8)
#include <cstdio>
#include <fstream>
#include <string>

#include "espeak_oracle.h"

int main(int argc, char** argv) {
  using namespace celunova::tools;
  if (argc != 3) {
    std::fprintf(stderr, "usage: tts_oracle WORDLIST OUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "tts_oracle: no word list %s\n", argv[1]);
    return 2;
  }
  if (!openEspeakOracle()) {
    std::fprintf(stderr, "tts_oracle: espeak-ng pt-br voice not available\n");
    return 2;
  }
  const std::string partial = std::string(argv[2]) + ".part";
  std::ofstream out(partial);
  for (std::string word; std::getline(in, word);) {
    if (!word.empty()) out << word << '\t' << espeakPhonemes(word) << '\n';
  }
  out.close();
  if (!out || std::rename(partial.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "tts_oracle: cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
