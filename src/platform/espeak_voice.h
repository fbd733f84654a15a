// SPDX-License-Identifier: GPL-3.0-or-later
// The SAPI 4 family on Linux: espeak-ng through libespeak-ng, in its
// synchronous mode, with no thread of its own. While a text is synthesised
// its samples go to the sound player block by block as they come (the
// first within a millisecond), in the format the player already has open;
// the rest is played once espeak-ng returns, and a key stops it exactly as
// it stops the built-in voice. With an output file the samples go to a wave
// file instead. The engine is shared (espeak_engine.h); the voice borrows
// the console and the player. One EspeakVoice, created in main, serves the
// program.
#pragma once

#include <string>
#include <vector>

#include "platform/espeak_engine.h"
#include "platform/player_voice_samples.h"
#include "sound/wave_file_writer.h"
#include "speech/system_voice.h"

namespace celunova {

class Console;
class SoundPlayer;

class EspeakVoice final : public SystemVoice, public EspeakSamples {
 public:
  EspeakVoice(Console& console, SoundPlayer& player);
  EspeakVoice(const EspeakVoice&) = delete;
  EspeakVoice& operator=(const EspeakVoice&) = delete;

  std::string_view familyName() const override { return "espeak-ng"; }
  // Voice 0 and numbers past the end take the first voice.
  VoiceTrouble open(const VoiceRequest& request) override;
  void close() override;
  bool speak(std::string_view cp1252) override;
  bool isSpeaking(int mode) override;
  void stop() override;
  VoiceTrouble trouble() const override { return trouble_; }
  // espeak-ng's voices; those that need MBROLA are left out.
  std::vector<VoiceEntry> voices() override;

  bool takeSamples(std::span<const int16_t> chunk) override;

 private:
  bool useVoice() const;

  Console& console_;
  SoundPlayer& player_;
  int rate_ = 0;       // espeak-ng's output rate; 0 or less when it cannot start
  std::string voice_;  // espeak-ng's identifier of the open voice
  int wordsPerMinute_ = 0;
  int pitch_ = 0;
  VoiceTrouble trouble_ = VoiceTrouble::None;
  WaveFileWriter file_;
  PlayerVoiceSamples samples_;
  bool failed_ = false;  // the wave file refused the samples
};

}  // namespace celunova
