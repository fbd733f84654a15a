// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player_voice_samples.h"

#include "sound/sound_player.h"

namespace celunova {

// The format the player has open, so that it need not reopen its device
// (its faster playback plays everything half as fast again).
WaveFormat PlayerVoiceSamples::targetFormat(int rate) const {
  const WaveFormat own{rate, 16, 1};
  if (!player_.deviceOpen()) return own;
  WaveFormat open = player_.currentFormat();
  if (open.channels != 1) return own;
  if (player_.fastPlayback()) open.rate = (open.rate * 2 + 2) / 3;
  return open;
}

void PlayerVoiceSamples::begin(int rate) {
  pending_.clear();
  converter_.start(rate, targetFormat(rate));
}

void PlayerVoiceSamples::add(std::span<const int16_t> samples) {
  converter_.convert(samples, pending_);
  const size_t taken = player_.queueWholeBlocks(pending_, converter_.target());
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
}

// What did not fit while the synthesizer was working; the player now waits
// for room, and a key stops it there.
void PlayerVoiceSamples::end() {
  converter_.finish(pending_);
  player_.playSamples(pending_, converter_.target());
  pending_.clear();
}

}  // namespace celunova
