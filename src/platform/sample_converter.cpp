// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sample_converter.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>

namespace celunova {
namespace {

// One frame as a value in -1..1, its channels mixed.
float frameValue(const uint8_t* frame, const WaveFormat& format) {
  float sum = 0;
  for (int c = 0; c < format.channels; ++c) {
    // Eight-bit samples are unsigned with silence at 128, so 128 gives 0, 0 gives -1 and 255 gives
    // 127/128.
    if (format.bits == 8) {
      sum += static_cast<float>(frame[c] - 128) / 128.0f;
    } else {
      // The low byte comes first. The cast to int16_t brings back the sign: FF FF joins to 65535
      // and becomes -1.
      sum += static_cast<float>(static_cast<int16_t>(frame[2 * c] | (frame[2 * c + 1] << 8))) /
             32768.0f;
    }
  }
  // The mean, not the sum, keeps two loud channels within -1..1: 0x1000 and 0x3000 give 0x2000.
  return sum / static_cast<float>(format.channels);
}

int16_t toSigned16(float x) {
  // A full 1.0 scales to 32768, one more than int16_t holds, so it is clamped to 32767.
  return static_cast<int16_t>(std::clamp(std::lround(x * 32768.0f), -32768L, 32767L));
}

}  // namespace

SampleConverter::~SampleConverter() {
  if (state_) src_delete(state_);
}

void SampleConverter::start(const WaveFormat& source, int targetRate) {
  source_ = source;
  targetRate_ = targetRate;
  holding_ = false;
  // Equal rates need no filter, and convert() then never sets holding_.
  if (source_.rate == targetRate_) return;
  int error = 0;
  // The filter is made once, on the first stream that needs it; later streams only reset it.
  if (!state_) state_ = src_new(SRC_SINC_FASTEST, 1, &error);
  if (state_) src_reset(state_);
}

void SampleConverter::convert(std::span<const uint8_t> bytes, std::vector<int16_t>& out) {
  const auto frameBytes = static_cast<size_t>(source_.bytesPerFrame());
  if (frameBytes == 0 || source_.rate <= 0) return;
  // The division rounds down, so bytes of an incomplete last frame are dropped, not carried over.
  in_.resize(bytes.size() / frameBytes);
  for (size_t i = 0; i < in_.size(); ++i)
    in_[i] = frameValue(bytes.data() + i * frameBytes, source_);
  if (source_.rate == targetRate_ || !state_) {
    for (const float x : in_)
      out.push_back(toSigned16(x));
    return;
  }
  resample(in_, false, out);
  holding_ = true;
}

void SampleConverter::finish(std::vector<int16_t>& out) {
  if (!holding_) return;
  resample({}, true, out);
  // After end_of_input the filter must be reset before it takes more data; start() does that and
  // clears holding_.
  start(source_, targetRate_);
}

void SampleConverter::resample(std::span<const float> in, bool last, std::vector<int16_t>& out) {
  const double ratio = static_cast<double>(targetRate_) / source_.rate;
  // 512 frames from 11025 to 44100 Hz get 2048 + 256 places. With no input, as from finish(), the
  // 256 remain.
  out_.resize(static_cast<size_t>(static_cast<double>(in.size()) * ratio) + 256);
  SRC_DATA data{};
  data.src_ratio = ratio;
  data.end_of_input = last ? 1 : 0;
  // libsamplerate takes no null input, even with nothing in it.
  const float nothing = 0;
  for (;;) {
    data.data_in = in.empty() ? &nothing : in.data();
    data.input_frames = static_cast<long>(in.size());
    data.data_out = out_.data();
    data.output_frames = static_cast<long>(out_.size());
    if (src_process(state_, &data) != 0) return;
    for (long i = 0; i < data.output_frames_gen; ++i)
      out.push_back(toSigned16(out_[static_cast<size_t>(i)]));
    in = in.subspan(static_cast<size_t>(data.input_frames_used));
    // At the end the filter hands out what it holds a buffer at a time.
    if (data.output_frames_gen == 0 && (in.empty() || data.input_frames_used == 0)) return;
  }
}

}  // namespace celunova
