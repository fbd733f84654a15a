// SPDX-License-Identifier: GPL-3.0-or-later
// A system voice's samples into the sound player: converted (libsamplerate,
// platform/sample_converter.h) to the mono format the player has open, or
// played in their own format when its device is closed; with the player's
// faster playback on, the rate is chosen so that the device format still
// matches. Borrows the player.
#pragma once

#include <vector>

#include "platform/sample_converter.h"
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
  WaveFormat targetFormat(int rate) const;

  SoundPlayer& player_;
  SampleConverter converter_;
  std::vector<uint8_t> pending_;  // converted bytes not yet handed to the player
};

}  // namespace celunova
