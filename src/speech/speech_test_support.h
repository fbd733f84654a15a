// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles for the speech layer: the power, launcher and fallback voice
// services, a system-voice family that records what it is asked, a kit of a
// Speech's collaborators for tests that bring their own console, and a rig
// that adds a Speech with the built sound set to the sound layer's rig.
#pragma once

#include <string>
#include <vector>

#include "sound/sound_test_support.h"
#include "sound/wave_format.h"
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
  LaunchResult result = LaunchResult::kStarted;
  LaunchResult launch(const std::string& program, const std::string& argument,
                      const std::string& folder) override {
    launched.push_back(program + "|" + argument + "|" + folder);
    return result;
  }
};

// Speaks a text as a short image of silence (none when `mute`) and keeps it.
class FakeFallbackVoice final : public FallbackVoice {
 public:
  std::vector<std::string> spoken;
  bool mute = false;
  std::vector<uint8_t> render(std::string_view text) override {
    if (mute) return {};
    spoken.emplace_back(text);
    return makeWaveImage(std::vector<uint8_t>(2000, 128), WaveFormat{});
  }
};

// A family that speaks in no time unless told to keep speaking, and notes
// every call as one line ("open 2 5 0 ", "speak Ok", "stop", "close").
class FakeFamily final : public SystemVoice {
 public:
  std::vector<std::string> calls;
  VoiceTrouble openResult = VoiceTrouble::None;
  bool speakResult = true;
  VoiceTrouble speakTrouble = VoiceTrouble::Lost;
  int speakingPolls = 0;  // isSpeaking answers true this many more times
  std::vector<VoiceEntry> list{{"Portugu\xEAs", "pt-BR", "pt"}};

  std::string_view familyName() const override { return "falsa"; }
  VoiceTrouble open(const VoiceRequest& r) override {
    calls.push_back("open " + std::to_string(r.voice) + " " + std::to_string(r.rate) + " " +
                    std::to_string(r.pitch) + " " + r.outputFile);
    return openResult;
  }
  void close() override { calls.push_back("close"); }
  bool speak(std::string_view text) override {
    calls.push_back("speak " + std::string(text));
    return speakResult;
  }
  bool isSpeaking(int) override { return speakingPolls > 0 && speakingPolls-- > 0; }
  void stop() override {
    calls.push_back("stop");
    speakingPolls = 0;
  }
  VoiceTrouble trouble() const override { return speakResult ? VoiceTrouble::None : speakTrouble; }
  std::vector<VoiceEntry> voices() override { return list; }
};

// The collaborators of a Speech for tests that bring their own console: sound
// plays in virtual time into a RecordingDevice.
struct SpeechKit {
  SpeechKit(Console& console, Transcript& transcript)
      : device(console.clock()), player(console, device, transcript), letters(transcript) {}
  SpeechServices services() { return SpeechServices{player, letters, power, launcher, fallback}; }
  RecordingDevice device;
  SoundPlayer player;
  TranscriptLetterVoice letters;
  FakePower power;
  FakeLauncher launcher;
  FakeFallbackVoice fallback;
};

// Everything a Speech needs, over the sound layer's doubles.
struct SpeechRig : SoundRig {
  explicit SpeechRig(const std::string& ini = "", const DeviceMaker& makeDevice = nullptr,
                     Record record = Record::Transcript)
      : SoundRig(ini, makeDevice, record),
        letters(transcript),
        speech(settings, console, transcript,
               SpeechServices{player, letters, power, launcher, fallback}) {
    speech.initSpeech(0, soundSetForTests() + "/celunova");
  }

  TranscriptLetterVoice letters;
  FakePower power;
  FakeLauncher launcher;
  FakeFallbackVoice fallback;
  Speech speech;
};

}  // namespace celunova::testing
