// SPDX-License-Identifier: GPL-3.0-or-later
// A system voice's samples into the sound player, in their own format (16-bit
// mono at the voice's rate): the device converts whatever it is given into
// its one format, so the voice is never made to fit a recording's. Whole
// blocks go while the synthesizer works, the rest at the end. Borrows the
// player.
#pragma once

#include <vector>

#include "speech/voice_samples.h"

namespace celunova {

class SoundPlayer;

class PlayerVoiceSamples final : public VoiceSamples {
 public:
  explicit PlayerVoiceSamples(SoundPlayer& player) : player_(player) {}
  PlayerVoiceSamples(const PlayerVoiceSamples&) = delete;
  PlayerVoiceSamples& operator=(const PlayerVoiceSamples&) = delete;

  void begin(int rate) override;
  void add(std::span<const int16_t> samples) override;
  void end() override;
  void drop() override { pending_.clear(); }

 private:
  SoundPlayer& player_;
  int rate_ = 0;
  std::vector<uint8_t> pending_;  // bytes not yet handed to the player
};

}  // namespace celunova
