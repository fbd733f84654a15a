// SPDX-License-Identifier: MIT
// The real sound output: an SDL2 audio device (PulseAudio, PipeWire or ALSA
// underneath) used as a queue. Bytes go in with SDL_QueueAudio and the player
// polls SDL_GetQueuedAudioSize from the main thread; SDL's own thread is the
// only one. A device that cannot be opened says so once on stderr and the
// program goes on silently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "speech/audio_device.h"

namespace celunova {

class SdlAudioDevice final : public AudioDevice {
 public:
  // At most 512 frames per device buffer keeps the latency to a few ms.
  static constexpr int kBufferFrames = 512;

  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::vector<std::string> deviceNames() override;
  int open(const WaveFormat& format, int deviceId) override;
  void close() override;
  bool queue(std::span<const uint8_t> bytes) override;
  size_t queuedBytes() override;
  void clear() override;

 private:
  bool ensureSubsystem();
  void reportOnce(const char* what);

  bool initialised_ = false;
  bool reported_ = false;
  uint32_t device_ = 0;
};

}  // namespace celunova
