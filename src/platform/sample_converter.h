// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a stream of wave data of one format (8 or 16 bits, one or two
// channels, any rate) into 16-bit mono samples at one rate: 8-bit data made
// 16-bit, channels mixed, another rate resampled through libsamplerate. The
// sound device is opened once in that one format and everything reaches it
// through here. Chunks go in as they come; the filter's state carries over
// from chunk to chunk until the stream is finished or started again. The
// filter holds back the last milliseconds of what it was given until finish().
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

  // Starts a new stream of `source` data towards 16-bit mono at `targetRate`.
  void start(const WaveFormat& source, int targetRate);
  // Appends the converted samples of `bytes` (whole frames) to `out`.
  void convert(std::span<const uint8_t> bytes, std::vector<int16_t>& out);
  // Appends what the filter holds back; the next chunk begins a new stream.
  void finish(std::vector<int16_t>& out);
  bool holdsBack() const { return holding_; }
  const WaveFormat& source() const { return source_; }
  int targetRate() const { return targetRate_; }

 private:
  void resample(std::span<const float> in, bool last, std::vector<int16_t>& out);

  WaveFormat source_;
  int targetRate_ = 0;
  SRC_STATE* state_ = nullptr;
  bool holding_ = false;
  std::vector<float> in_, out_;
};

}  // namespace celunova
