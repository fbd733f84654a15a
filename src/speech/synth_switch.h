// SPDX-License-Identifier: GPL-3.0-or-later
// The switch over the synthesizer families: the family code of the settings
// ([SERVFALA] TIPOSAPI) picks one, and open, speak, is-speaking, stop and
// close go to it. Code 3 is the Iriel engine, 4 the SAPI 4 family (espeak-ng
// on Linux), 54 and every other code the SAPI 5 family (speech-dispatcher).
// A code whose family was never registered cannot open. The switch borrows
// the families and the console it waits on; one serves the speech layer.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "speech/system_voice.h"

namespace celunova {

class Console;
class Transcript;

inline constexpr int kIrielFamily = 3;
inline constexpr int kSapi4Family = 4;
inline constexpr int kSapi5Family = 5;
inline constexpr int kSapi54Family = 54;

class SynthSwitch {
 public:
  SynthSwitch(Console& console, Transcript& transcript)
      : console_(console), transcript_(transcript) {}

  // `code` 3, 4 or 5 (54 and the other codes speak through 5's family).
  void registerFamily(int code, SystemVoice& family);
  // The family a code speaks through, or nullptr.
  SystemVoice* familyFor(int code) const;
  // "espeak-ng" for a registered family; "Iriel", "SAPI 4" or "SAPI 5" otherwise.
  std::string familyName(int code) const;

  // Stores the family and opens it; on success waits (50 ms steps) until
  // nothing is still being spoken. An empty file name speaks aloud.
  bool synthOpen(int voice, int speed, int pitch, const std::string& outputFile, int family);
  // Why the last open or speak failed.
  VoiceTrouble trouble() const { return trouble_; }
  // The family's own words for it, or empty.
  const std::string& troubleDetail() const { return troubleDetail_; }
  // False when the family gave up on the text (trouble() says why).
  bool synthSpeak(std::string_view text);
  // Handles pending console events first, then asks the family.
  bool synthIsSpeaking(int mode);
  // Asks the open family alone, without handling console events (for the
  // console's own waits).
  bool familySpeaking() { return current_ && current_->isSpeaking(0); }
  void synthStop();
  void synthClose();
  // 5 before the first open; then the last code opened, also after close.
  int family() const { return family_; }

 private:
  Console& console_;
  Transcript& transcript_;
  std::array<SystemVoice*, 3> families_{};
  SystemVoice* current_ = nullptr;
  int family_ = kSapi5Family;
  VoiceTrouble trouble_ = VoiceTrouble::None;
  std::string troubleDetail_;
};

}  // namespace celunova
