// SPDX-License-Identifier: GPL-3.0-or-later
// Renders espeak-ng phoneme input with a Brazilian Portuguese voice into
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

// A flat pitch and one speed, so that units recorded apart join evenly.
struct EspeakVoice {
  const char* name = "pt-br";  // with a variant: "pt-br+f3"
  int pitch = 45;              // espeak-ng's 0..99 scale
  int rate = 210;              // words per minute
};

class EspeakRenderer {
 public:
  // False when espeak-ng or the voice is missing.
  bool open(const EspeakVoice& voice = {});
  // `phonemes` without the [[ ]] brackets.
  Rendering render(const std::string& phonemes);
  int rate() const { return rate_; }

 private:
  int rate_ = 0;
};

}  // namespace celunova::tools
