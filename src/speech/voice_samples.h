// SPDX-License-Identifier: GPL-3.0-or-later
// Where a system voice that makes its own 16-bit mono samples sends them to
// be heard: the sound player, converted to the format it already has open so
// that the device is not reopened between a recording and the voice
// (platform/player_voice_samples.h). A stream begins, takes chunks as the
// synthesizer makes them, and ends; only end() waits. Borrowed by the voices;
// one serves each.
#pragma once

#include <cstdint>
#include <span>

namespace celunova {

class VoiceSamples {
 public:
  virtual ~VoiceSamples() = default;

  // A new stream of samples at `rate` Hz.
  virtual void begin(int rate) = 0;
  // Converts the chunk and hands the player the whole blocks it has room
  // for. Never waits and never looks at the console, so a synthesizer may
  // call it from inside its own callback.
  virtual void add(std::span<const int16_t> samples) = 0;
  // Hands over the rest, waiting for room in the player; a key stops it there.
  virtual void end() = 0;
  // Forgets what was not handed over yet.
  virtual void drop() = 0;
};

}  // namespace celunova
