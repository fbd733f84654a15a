// SPDX-License-Identifier: GPL-3.0-or-later
// An audio device that takes everything and plays it in no time: for runs
// that want no sound at all.
#pragma once

#include "sound/audio_device.h"

namespace celunova {

class NullAudioDevice final : public AudioDevice {
 public:
  std::vector<std::string> deviceNames() override { return {}; }
  int open(const WaveFormat&, int) override { return 0; }
  void close() override {}
  bool queue(std::span<const uint8_t>) override { return true; }
  size_t queuedBytes() override { return 0; }
  void clear() override {}
};

}  // namespace celunova
