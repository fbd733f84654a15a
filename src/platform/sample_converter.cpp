// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sample_converter.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>

namespace celunova {
namespace {

uint8_t toUnsigned8(float x) {
  return static_cast<uint8_t>(std::clamp(std::lround(x * 127.0f) + 128, 0L, 255L));
}

void appendSigned16(float x, std::vector<uint8_t>& out) {
  const auto v = static_cast<uint16_t>(
      static_cast<int16_t>(std::clamp(std::lround(x * 32767.0f), -32768L, 32767L)));
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

SampleConverter::~SampleConverter() {
  if (state_) src_delete(state_);
}

void SampleConverter::start(int inputRate, const WaveFormat& target) {
  inputRate_ = inputRate;
  target_ = target;
  if (target_.rate == inputRate_) return;
  int error = 0;
  if (!state_) state_ = src_new(SRC_SINC_FASTEST, 1, &error);
  if (state_) src_reset(state_);
}

void SampleConverter::convert(std::span<const int16_t> samples, std::vector<uint8_t>& out) {
  if (target_.rate == inputRate_ && target_.bits == 16) {
    const auto bytes = std::as_bytes(samples);
    for (const std::byte b : bytes)
      out.push_back(static_cast<uint8_t>(b));
    return;
  }
  in_.resize(samples.size());
  src_short_to_float_array(samples.data(), in_.data(), static_cast<int>(samples.size()));
  if (target_.rate == inputRate_ || !state_) {
    append(in_, out);
  } else {
    resample(in_, false, out);
  }
}

void SampleConverter::finish(std::vector<uint8_t>& out) {
  if (target_.rate != inputRate_ && state_) resample({}, true, out);
}

void SampleConverter::resample(std::span<const float> in, bool last, std::vector<uint8_t>& out) {
  const double ratio = static_cast<double>(target_.rate) / inputRate_;
  out_.resize(static_cast<size_t>(static_cast<double>(in.size()) * ratio) + 256);
  SRC_DATA data{};
  data.src_ratio = ratio;
  data.end_of_input = last ? 1 : 0;
  for (;;) {
    data.data_in = in.data();
    data.input_frames = static_cast<long>(in.size());
    data.data_out = out_.data();
    data.output_frames = static_cast<long>(out_.size());
    if (src_process(state_, &data) != 0) return;
    append(std::span(out_).first(static_cast<size_t>(data.output_frames_gen)), out);
    in = in.subspan(static_cast<size_t>(data.input_frames_used));
    // The filter hands out what it holds a buffer at a time.
    if (in.empty() && (!last || data.output_frames_gen == 0)) return;
  }
}

void SampleConverter::append(std::span<const float> samples, std::vector<uint8_t>& out) const {
  for (const float x : samples) {
    if (target_.bits == 8) {
      out.push_back(toUnsigned8(x));
    } else {
      appendSigned16(x, out);
    }
  }
}

}  // namespace celunova
