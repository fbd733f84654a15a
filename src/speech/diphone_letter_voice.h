// SPDX-License-Identifier: GPL-3.0-or-later
// The diphone synthesizer as the speech layer's voice for runs of letters:
// opens it from the suite settings, and plays its wave images through the
// sound player, waiting for each (a key stops it), with a "diphone
// <phonetics>" transcript line per run.
#pragma once

#include "diphone/diphone_output.h"
#include "diphone/diphone_synth.h"
#include "speech/letter_run_voice.h"

namespace celunova {

class Console;
class Settings;
class SoundPlayer;
class Transcript;

class DiphoneLetterVoice final : public LetterRunVoice, private DiphoneOutput {
 public:
  DiphoneLetterVoice(Settings& settings, Console& console, SoundPlayer& player,
                     Transcript& transcript);

  int open() override { return synth_.diphoneOpen(settings_); }
  void close() override { synth_.diphoneClose(); }
  void setTiming(int cut, int minimum, int wordPause) override {
    synth_.diphoneSetTiming(cut, minimum, wordPause);
  }
  std::string databaseName() const override { return DiphoneSynth::kDatabaseName; }
  std::string unreadable() const override { return synth_.unreadable(); }
  void speakLetters(std::string_view letters) override;

 private:
  void playImage(std::span<const uint8_t> image, ImagePart part) override;
  bool keyPending() override;
  void reportRun(std::string_view phonetics) override;

  Settings& settings_;
  Console& console_;
  SoundPlayer& player_;
  Transcript& transcript_;
  DiphoneSynth synth_;
};

}  // namespace celunova
