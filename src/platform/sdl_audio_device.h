// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound output: an SDL2 audio device (PulseAudio, PipeWire or ALSA
// underneath) used as a queue. Bytes go in with SDL_QueueAudio and the player
// polls SDL_GetQueuedAudioSize from the main thread; SDL's own thread is the
// only one. A device that cannot be opened says so once on stderr and the
// program goes on silently. The sound libraries' own complaints while a device
// is opened are kept off stderr, which may be the terminal the screen is on.
// The SDL device is opened once, in 16-bit mono at 44100 Hz, and stays open:
// opening in another format only changes what the bytes queued are converted
// from (platform/sample_converter.h), so a voice never plays degraded in the
// format of an 8-bit recording before it. Queue sizes are in that format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sample_converter.h"
#include "sound/audio_device.h"

namespace celunova {

class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int kRate = 44100;
  // Device buffers of about 10 ms (a power of two, at most 512 frames) keep
  // the time from queueing to hearing short.
  static int bufferFrames(int rate);

  // Problems are reported at once, or (when stderr is the program's own
  // terminal screen) kept for reportProblem() after the screen is restored.
  enum class Report : uint8_t { AtOnce, Later };
  explicit SdlAudioDevice(Report report = Report::AtOnce) : report_(report) {}
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::vector<std::string> deviceNames() override;
  int open(const WaveFormat& format, int deviceId) override;
  void close() override;
  bool queue(std::span<const uint8_t> bytes) override;
  size_t queuedBytes() override;
  void clear() override;
  // Prints a problem kept back by Report::Later, once.
  void reportProblem();

 private:
  bool ensureSubsystem();
  bool openDevice(int deviceId);
  // Two device buffers: less than that queued, and a sound is ending.
  static constexpr uint64_t kTailFrames = 1024;
  void reportOnce(const char* what);

  Report report_;
  bool initialised_ = false;
  bool failed_ = false;
  std::string problem_;
  uint32_t device_ = 0;
  int deviceId_ = -1;  // the one it is open on
  bool open_ = false;  // in the player's eyes
  SampleConverter converter_;
  std::vector<int16_t> converted_;
};

}  // namespace celunova
