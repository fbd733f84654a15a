// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player_voice_samples.h"

#include "sound/sound_player.h"

namespace celunova {

void PlayerVoiceSamples::begin(int rate) {
  pending_.clear();
  rate_ = rate;
}

void PlayerVoiceSamples::add(std::span<const int16_t> samples) {
  for (const int16_t s : samples) {
    const auto v = static_cast<uint16_t>(s);
    pending_.push_back(static_cast<uint8_t>(v & 0xFF));
    pending_.push_back(static_cast<uint8_t>(v >> 8));
  }
  const size_t taken = player_.queueWholeBlocks(pending_, {rate_, 16, 1});
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
}

// What did not fit while the synthesizer was working; the player now waits
// for room, and a key stops it there.
void PlayerVoiceSamples::end() {
  player_.playSamples(pending_, {rate_, 16, 1});
  pending_.clear();
}

}  // namespace celunova
