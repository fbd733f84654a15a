// SPDX-License-Identifier: GPL-3.0-or-later
// The port to whatever makes sound: an SDL audio device, a WAV-file sink on
// the console's clock, or nothing. The device is a queue of bytes in the
// format it was opened with; the player learns what has been played only by
// asking how much is still queued, from the main thread. No callbacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sound/wave_format.h"

namespace celunova {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Output device names in device order (blanks trimmed).
  virtual std::vector<std::string> deviceNames() = 0;
  // deviceId -1 is the system's default. 0 when open, otherwise an error code.
  virtual int open(const WaveFormat& format, int deviceId) = 0;
  virtual void close() = 0;
  // Copies the bytes into the device's queue; false when the device refused them.
  virtual bool queue(std::span<const uint8_t> bytes) = 0;
  // Bytes handed over and not yet played.
  virtual size_t queuedBytes() = 0;
  // Drops everything still queued, at once.
  virtual void clear() = 0;
};

}  // namespace celunova
