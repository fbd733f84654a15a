// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/diphone_letter_voice.h"

#include "console/console.h"
#include "console/transcript.h"
#include "sound/sound_player.h"

namespace celunova {

DiphoneLetterVoice::DiphoneLetterVoice(Settings& settings, Console& console, SoundPlayer& player,
                                       Transcript& transcript)
    : settings_(settings),
      console_(console),
      player_(player),
      transcript_(transcript),
      synth_(static_cast<DiphoneOutput&>(*this)) {}

void DiphoneLetterVoice::speakLetters(std::string_view letters) {
  synth_.diphoneSpeak(synth_.textToDiphonePhonetics(letters));
}

// Both a full image and the end of a run are waited for, so that the next
// image (or the caller's next sound) starts when this one has sounded.
void DiphoneLetterVoice::playImage(std::span<const uint8_t> image, ImagePart) {
  player_.playWaveImage(image);
  player_.waitWhilePlaying();
}

bool DiphoneLetterVoice::keyPending() {
  return console_.keyPressed();
}

void DiphoneLetterVoice::reportRun(std::string_view phonetics) {
  transcript_.line("diphone", phonetics);
}

}  // namespace celunova
