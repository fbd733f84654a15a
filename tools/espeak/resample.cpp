// SPDX-License-Identifier: GPL-3.0-or-later
#include "resample.h"

#include <samplerate.h>

#include <cmath>

namespace celunova::tools {

// Converts a one-channel recording in a single library call, into a buffer with 16 frames to spare
// beyond the rounded-up length, then trims it to the number of frames really produced.
std::vector<float> resample(const std::vector<float>& samples, double ratio) {
  if (samples.empty()) return {};
  std::vector<float> out(static_cast<size_t>(std::ceil(samples.size() * ratio)) + 16);
  SRC_DATA data{};
  data.data_in = samples.data();
  data.input_frames = static_cast<long>(samples.size());
  data.data_out = out.data();
  data.output_frames = static_cast<long>(out.size());
  data.src_ratio = ratio;
  if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0) return {};
  out.resize(static_cast<size_t>(data.output_frames_gen));
  return out;
}

}  // namespace celunova::tools
