// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wav_file_sink.h"

#include <algorithm>
#include <cmath>

namespace celunova {
namespace {

// One frame of any supported format as a signed 16-bit mono sample.
int frameValue(const uint8_t* frame, const WaveFormat& format) {
  int sum = 0;
  for (int c = 0; c < format.channels; ++c) {
    if (format.bits == 8) {
      sum += (frame[c] - 128) * 256;
    } else {
      sum += static_cast<int16_t>(frame[2 * c] | (frame[2 * c + 1] << 8));
    }
  }
  return sum / format.channels;
}

}  // namespace

WavFileSink::WavFileSink(Clock& clock, const std::string& path) : clock_(clock) {
  startMs_ = clock_.nowMs();
  file_.open(path, kRate);
}

WavFileSink::~WavFileSink() {
  finish();
}

int64_t WavFileSink::sampleNow() {
  return (clock_.nowMs() - startMs_) * kRate / 1000;
}

void WavFileSink::writeSamples(const int16_t* samples, size_t count) {
  if (count == 0) return;
  file_.append(std::span(samples, count));
  written_ += static_cast<int64_t>(count);
}

// Everything before `sample` has happened: queued samples become final, and
// a quiet stretch becomes silence.
void WavFileSink::settleUntil(int64_t sample) {
  if (sample <= written_) return;
  const auto due = static_cast<size_t>(std::min<int64_t>(sample - written_, pending_.size()));
  writeSamples(pending_.data(), due);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
  if (pending_.empty() && written_ < sample) {
    const std::vector<int16_t> silence(static_cast<size_t>(sample - written_), 0);
    writeSamples(silence.data(), silence.size());
  }
  file_.updateHeader();
}

int WavFileSink::open(const WaveFormat& format, int) {
  format_ = format;
  return 0;
}

bool WavFileSink::queue(std::span<const uint8_t> bytes) {
  settleUntil(sampleNow());
  const size_t frameBytes = static_cast<size_t>(format_.bytesPerFrame());
  const size_t frames = bytes.size() / frameBytes;
  if (frames == 0) return true;
  const auto count =
      static_cast<size_t>(std::llround(static_cast<double>(frames) * kRate / format_.rate));
  const double step = static_cast<double>(format_.rate) / kRate;
  for (size_t j = 0; j < count; ++j) {
    const double at = static_cast<double>(j) * step;
    const size_t i = std::min(static_cast<size_t>(at), frames - 1);
    const size_t k = std::min(i + 1, frames - 1);
    const double f = at - static_cast<double>(i);
    const int a = frameValue(bytes.data() + i * frameBytes, format_);
    const int b = frameValue(bytes.data() + k * frameBytes, format_);
    pending_.push_back(static_cast<int16_t>(std::lround(a + (b - a) * f)));
  }
  return true;
}

size_t WavFileSink::queuedBytes() {
  const int64_t now = sampleNow();
  const int64_t end = written_ + static_cast<int64_t>(pending_.size());
  if (end <= now) return 0;
  const double seconds = static_cast<double>(end - now) / kRate;
  return static_cast<size_t>(std::ceil(seconds * format_.rate)) *
         static_cast<size_t>(format_.bytesPerFrame());
}

void WavFileSink::clear() {
  settleUntil(sampleNow());
  pending_.clear();
}

void WavFileSink::finish() {
  settleUntil(sampleNow());
  writeSamples(pending_.data(), pending_.size());
  pending_.clear();
  file_.updateHeader();
}

}  // namespace celunova
