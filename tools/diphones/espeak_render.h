// SPDX-License-Identifier: GPL-3.0-or-later
// Renders espeak-ng phoneme input with the Brazilian Portuguese voice into
// 16-bit samples at 22050 Hz, with the sample position of every phoneme.
#pragma once

#include <string>
#include <vector>

namespace celunova::tools {

struct PhonemeMark {
  std::string name;
  int sample = 0;
};

struct Rendering {
  std::vector<short> samples;
  std::vector<PhonemeMark> phonemes;  // pauses ("_", "_:") included
};

class EspeakRenderer {
 public:
  // False when espeak-ng or its pt-br voice is missing.
  bool open();
  // `phonemes` without the [[ ]] brackets.
  Rendering render(const std::string& phonemes);
  int rate() const { return rate_; }

 private:
  int rate_ = 0;
};

}  // namespace celunova::tools
