// SPDX-License-Identifier: GPL-3.0-or-later
// What the diphone voice needs from the speech layer, which implements it:
// a way to play the wave images it builds, to learn that a key is waiting
// (speech then stops), and to report each run it speaks for the transcript.
//
// Connecting it (speech layer):
//   playImage(image, kMore)  ->  playWaveImageAndWait(image), then wait while
//                                speech is playing; the voice goes on building
//                                the next image of the same run afterwards.
//   playImage(image, kLast)  ->  the end of a run: play it (and wait as
//                                speakText does).
//   keyPending()             ->  Console::keyPressed().
//   reportRun(phonetics)     ->  Transcript::line("diphone", phonetics).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace celunova {

class DiphoneOutput {
 public:
  enum class ImagePart { kMore, kLast };

  virtual ~DiphoneOutput() = default;
  // `image`: a 44-byte RIFF/WAVE header and 8-bit unsigned 11025 Hz mono
  // samples; valid only during the call.
  virtual void playImage(std::span<const uint8_t> image, ImagePart part) = 0;
  virtual bool keyPending() = 0;
  // The phonetic string of one run handed to the voice (cp1252).
  virtual void reportRun(std::string_view phonetics) = 0;
};

}  // namespace celunova
