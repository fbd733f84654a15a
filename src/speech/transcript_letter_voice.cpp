// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/transcript_letter_voice.h"

#include "console/transcript.h"

namespace celunova {

// Records the run under the "diphone" tag and returns without waiting for any playback.
void TranscriptLetterVoice::speakLetters(std::string_view letters) {
  transcript_.line("diphone", letters);
}

}  // namespace celunova
