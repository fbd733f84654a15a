// SPDX-License-Identifier: GPL-3.0-or-later
// The Iriel engine as a system-voice family (code 3). The front end turns a
// text into MBROLA phone lines; the bound synthesizer (mbrola_binding.h)
// turns them, line by line, into 16-bit samples at 16000 Hz; the samples go
// to the sound player as they come (voice_samples.h), so playback starts
// before the utterance is synthesised and a key stops it, or, when an output
// file was named, into a wave file whose header is brought up to date after
// each text and at close. Speaking returns once the whole text is handed
// over. The settings are read at the first open, the files looked for at
// each. One IrielVoice, created in main, serves the program; it borrows
// everything but the front end's tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mbrola/mbrola_synthesizer.h"
#include "sound/wave_file_writer.h"
#include "speech/system_voice.h"
#include "speech/voice_samples.h"
#include "tts/iriel_files.h"
#include "tts/mbrola_binding.h"
#include "tts/tts_front_end.h"

namespace celunova {
class Console;
class Settings;
class SoundPlayer;
class Transcript;
}  // namespace celunova

namespace celunova::tts {

struct IrielParts {
  Settings& settings;
  Console& console;
  SoundPlayer& player;
  VoiceSamples& samples;
  Transcript& transcript;
  MbrolaSynthesizer& ownSynthesizer;   // ours (mbrola/psola_synthesizer.h)
  MbrolaSynthesizer& userSynthesizer;  // the user's mbrola program
};

class IrielVoice final : public SystemVoice {
 public:
  IrielVoice(IrielParts parts, IrielPlaces places);
  IrielVoice(const IrielVoice&) = delete;
  IrielVoice& operator=(const IrielVoice&) = delete;

  std::string_view familyName() const override { return "Iriel"; }
  // The voice number is not used; the rate and pitch, held to -10..10, set
  // the speech factors (also when the open fails).
  VoiceTrouble open(const VoiceRequest& request) override;
  void close() override;
  bool speak(std::string_view cp1252) override;
  bool isSpeaking(int mode) override;
  void stop() override;
  VoiceTrouble trouble() const override { return trouble_; }
  std::string troubleDetail() const override { return detail_; }
  // The one voice: the configured MBROLA database.
  std::vector<VoiceEntry> voices() override;

  SpeechFactors factors() const { return factors_; }
  bool speaksThroughProgram() const { return binding_.speaksThroughProgram(); }

 private:
  VoiceTrouble start(const IrielFiles& files, const std::string& outputFile);
  void sayNotice();
  bool utter(std::string_view text);
  bool sayLine(const std::string& line, bool last);
  bool readOut();
  bool recover();
  void deliver(std::span<const int16_t> samples);
  void endAloud();

  IrielParts p_;
  IrielPlaces places_;
  std::optional<IrielSettings> settings_;
  TtsFrontEnd frontEnd_;
  MbrolaBinding binding_;
  SpeechFactors factors_;
  WaveFileWriter file_;
  std::vector<int16_t> buffer_;
  int64_t delivered_ = 0;    // samples of the utterance handed over
  bool fileFailed_ = false;  // the disk refused samples of this utterance
  bool open_ = false;
  VoiceTrouble trouble_ = VoiceTrouble::None;
  std::string detail_;
};

}  // namespace celunova::tts
