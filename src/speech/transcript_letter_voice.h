// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in letter voice for builds without the diphone synthesizer: each
// run of letters becomes a "diphone" transcript line and no sound.
#pragma once

#include "speech/letter_run_voice.h"

namespace celunova {

class Transcript;

class TranscriptLetterVoice final : public LetterRunVoice {
 public:
  explicit TranscriptLetterVoice(Transcript& transcript) : transcript_(transcript) {}
  int open() override { return 0; }
  void close() override {}
  void setTiming(int, int, int) override {}
  std::string databaseName() const override { return "DIFONES2"; }
  std::string unreadable() const override { return {}; }
  void speakLetters(std::string_view letters) override;

 private:
  Transcript& transcript_;
};

}  // namespace celunova
