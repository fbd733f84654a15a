// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles for the speech layer: the power and launcher services, a kit
// of a Speech's collaborators for tests that bring their own console, and a
// rig that adds a Speech with the built sound set to the sound layer's rig.
#pragma once

#include <string>
#include <vector>

#include "sound/sound_test_support.h"
#include "speech/speech.h"
#include "speech/transcript_letter_voice.h"

namespace celunova::testing {

class FakePower final : public PowerSource {
 public:
  PowerStatus status;
  PowerStatus powerStatus() override { return status; }
};

class FakeLauncher final : public ProgramLauncher {
 public:
  std::vector<std::string> launched;
  void launch(const std::string& program, const std::string& argument,
              const std::string& folder) override {
    launched.push_back(program + "|" + argument + "|" + folder);
  }
};

// The collaborators of a Speech for tests that bring their own console: sound
// plays in virtual time into a RecordingDevice.
struct SpeechKit {
  SpeechKit(Console& console, Transcript& transcript)
      : device(console.clock()), player(console, device, transcript), letters(transcript) {}
  SpeechServices services() { return SpeechServices{player, letters, power, launcher}; }
  RecordingDevice device;
  SoundPlayer player;
  TranscriptLetterVoice letters;
  FakePower power;
  FakeLauncher launcher;
};

// Everything a Speech needs, over the sound layer's doubles.
struct SpeechRig : SoundRig {
  explicit SpeechRig(const std::string& ini = "", const DeviceMaker& makeDevice = nullptr,
                     Record record = Record::Transcript)
      : SoundRig(ini, makeDevice, record),
        letters(transcript),
        speech(settings, console, transcript, SpeechServices{player, letters, power, launcher}) {
    speech.initSpeech(0, soundSetForTests() + "/celunova");
  }

  TranscriptLetterVoice letters;
  FakePower power;
  FakeLauncher launcher;
  Speech speech;
};

}  // namespace celunova::testing
