// SPDX-License-Identifier: GPL-3.0-or-later
// Hands an embedded synthesizer's samples to the sound player, so MIDI notes
// share the program's one sound queue (and reach --audio-out).
#pragma once

#include "sound/midi_out.h"

namespace celunova {

class SoundPlayer;

class MidiSoundSink final : public MidiSampleSink {
 public:
  explicit MidiSoundSink(SoundPlayer& player) : player_(player) {}
  void playSamples(std::span<const int16_t> samples, int rate) override;

 private:
  SoundPlayer& player_;
};

}  // namespace celunova
