// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a stream of 16-bit mono samples into the format the sound player
// already has open (another rate through libsamplerate, 8 or 16 bits), so a
// system voice never makes the device reopen between it and a recording.
// Chunks go in as the synthesizer makes them; the filter's state carries
// over from chunk to chunk until finish().
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sound/wave_format.h"

typedef struct SRC_STATE_tag SRC_STATE;

namespace celunova {

class SampleConverter {
 public:
  SampleConverter() = default;
  ~SampleConverter();
  SampleConverter(const SampleConverter&) = delete;
  SampleConverter& operator=(const SampleConverter&) = delete;

  // Starts a new stream of `inputRate` samples towards `target` (mono; 8 or 16 bits).
  void start(int inputRate, const WaveFormat& target);
  // Appends the converted bytes of `samples` to `out`.
  void convert(std::span<const int16_t> samples, std::vector<uint8_t>& out);
  // Appends what the filter still holds.
  void finish(std::vector<uint8_t>& out);
  const WaveFormat& target() const { return target_; }

 private:
  void resample(std::span<const float> in, bool last, std::vector<uint8_t>& out);
  void append(std::span<const float> samples, std::vector<uint8_t>& out) const;

  int inputRate_ = 0;
  WaveFormat target_;
  SRC_STATE* state_ = nullptr;
  std::vector<float> in_, out_;
};

}  // namespace celunova
