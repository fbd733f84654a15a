// SPDX-License-Identifier: GPL-3.0-or-later
// One synthesizer family behind the voice switch (synth_switch.h): the
// system's speech service, espeak-ng, or the Iriel engine. A family speaks
// whole texts; the speech layer only hands them over, polls and stops them.
// Families are created in main and registered with the switch, which borrows
// them. Every call comes from the program's one thread; a family that needs
// to wait for its engine polls it there and never calls back from elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace celunova {

// Why a family could not open, or gave up while speaking.
enum class VoiceTrouble : uint8_t {
  None,
  Unavailable,   // the engine or the service cannot be reached or started
  NoModule,      // the service has no synthesizer behind it
  NoPortuguese,  // none of its voices speaks Portuguese
  Lost,          // the connection broke while opening or speaking
};

struct VoiceRequest {
  int voice = 0;  // 1-based number in voices(); 0 and numbers past the end: the family's rule
  int rate = 0;   // the suite's scales (voice_scales.h)
  int pitch = 0;
  std::string outputFile;  // empty: the loudspeakers; otherwise the wave file to write
};

struct VoiceEntry {
  std::string name;          // cp1252
  std::string language;      // as the family writes it ("pt-br", "pt-BR")
  std::string id;            // what the family selects it by
  std::string variant = {};  // a variant of another voice of the list: its name; else empty
};

class SystemVoice {
 public:
  virtual ~SystemVoice() = default;

  // The name the user hears and reads ("espeak-ng").
  virtual std::string_view familyName() const = 0;
  virtual VoiceTrouble open(const VoiceRequest& request) = 0;
  virtual void close() = 0;
  // False when the text could not be handed over and the family gave up
  // (trouble() says why); the caller then speaks by other means.
  virtual bool speak(std::string_view cp1252) = 0;
  // Mode 1 asks only about texts handed over and not yet taken in.
  virtual bool isSpeaking(int mode) = 0;
  virtual void stop() = 0;
  virtual VoiceTrouble trouble() const = 0;
  // What went wrong in the family's own words (cp1252 Portuguese, "Erro no
  // arquivo de prosódia"), said before the speech layer's notice; empty when
  // trouble() says it all.
  virtual std::string troubleDetail() const { return {}; }
  // The voices in the order voice numbers count them, Portuguese first
  // (voice_list.h); empty when the engine cannot be reached.
  virtual std::vector<VoiceEntry> voices() = 0;
};

}  // namespace celunova
