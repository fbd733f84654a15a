// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midi_sound_sink.h"

#include <bit>

#include "sound/sound_player.h"

namespace celunova {

// Passes samples to the player as raw bytes without swapping them, hence the build stops on a
// big-endian machine.
static_assert(std::endian::native == std::endian::little,
              "16-bit wave data is little-endian; samples are handed over as they lie in memory");

void MidiSoundSink::playSamples(std::span<const int16_t> samples, int rate) {
  // The view shares the samples' memory; 100 samples give 200 bytes.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(samples.data()),
                                       samples.size_bytes());
  player_.playSamples(bytes, WaveFormat{rate, 16, 1});
}

}  // namespace celunova
