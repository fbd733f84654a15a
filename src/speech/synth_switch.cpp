// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/synth_switch.h"

#include "console/console.h"
#include "console/transcript.h"

namespace celunova {
namespace {

// Passes speech calls to the family in current_, which synthOpen sets and a failed open or
// synthClose clears. While it is null, speaking returns false, nothing counts as being spoken, and
// stop and close do nothing. The reason for a failure stays in trouble_ and troubleDetail_ until
// the next open or failed speak replaces it.
constexpr int kOpenWaitStepMs = 50;

size_t slotOf(int code) {
  if (code == kIrielFamily) return 0;
  if (code == kSapi4Family) return 1;
  return 2;
}

}  // namespace

void SynthSwitch::registerFamily(int code, SystemVoice& family) {
  families_[slotOf(code)] = &family;
}

SystemVoice* SynthSwitch::familyFor(int code) const {
  return families_[slotOf(code)];
}

std::string SynthSwitch::familyName(int code) const {
  if (const SystemVoice* family = familyFor(code)) return std::string(family->familyName());
  if (code == kIrielFamily) return "Iriel";
  return code == kSapi4Family ? "SAPI 4" : "SAPI 5";
}

bool SynthSwitch::synthOpen(int voice, int speed, int pitch, const std::string& outputFile,
                            int family) {
  family_ = family;
  current_ = familyFor(family);
  troubleDetail_.clear();
  if (!current_) {
    trouble_ = VoiceTrouble::Unavailable;
    return false;
  }
  trouble_ = current_->open(VoiceRequest{voice, speed, pitch, outputFile});
  if (trouble_ != VoiceTrouble::None) {
    troubleDetail_ = current_->troubleDetail();
    // Later calls must not reach a family that did not open; family_ keeps the requested code all
    // the same.
    current_ = nullptr;
    return false;
  }
  // Each round also handles console events, through synthIsSpeaking.
  while (synthIsSpeaking(1))
    console_.delay(kOpenWaitStepMs);
  return true;
}

bool SynthSwitch::synthSpeak(std::string_view text) {
  if (!current_) return false;
  transcript_.line("synth", std::string(current_->familyName()) + " " + std::string(text));
  // A refused text leaves current_ set, so the family still receives calls until synthClose.
  if (current_->speak(text)) return true;
  trouble_ = current_->trouble();
  troubleDetail_ = current_->troubleDetail();
  return false;
}

bool SynthSwitch::synthIsSpeaking(int mode) {
  console_.processMessages();
  return current_ && current_->isSpeaking(mode);
}

void SynthSwitch::synthStop() {
  if (current_) current_->stop();
}

void SynthSwitch::synthClose() {
  if (current_) current_->close();
  current_ = nullptr;
}

}  // namespace celunova
