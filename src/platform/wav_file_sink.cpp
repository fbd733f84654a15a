// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wav_file_sink.h"

#include <algorithm>
#include <cmath>

namespace celunova {
// Keeps sound on a timeline counted in samples since construction: written_ samples are final in
// the file, and pending_ holds the converted ones that follow. queue(), clear() and finish() first
// settle the timeline up to the present, which moves due samples to the file and fills gaps with
// silence. Whatever is then added or dropped affects only the future.
WavFileSink::WavFileSink(Clock& clock, const std::string& path) : clock_(clock) {
  startMs_ = clock_.nowMs();
  file_.open(path, kRate);
}

WavFileSink::~WavFileSink() {
  finish();
}

int64_t WavFileSink::sampleNow() {
  // Multiplying first keeps the precision: 200 ms are 200 * 22050 / 1000 = 4410 samples.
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
  // After finish() the file can be ahead of the clock; nothing is due until time catches up.
  if (sample <= written_) return;
  // The sound ends by then: the filter's last milliseconds follow it at once.
  if (sample >= written_ + static_cast<int64_t>(pending_.size())) converter_.finish(pending_);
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
  converter_.start(format, kRate);
  return 0;
}

bool WavFileSink::queue(std::span<const uint8_t> bytes) {
  settleUntil(sampleNow());
  // A stream that ran dry starts afresh, as on the sound device.
  if (pending_.empty()) converter_.start(format_, kRate);
  converter_.convert(bytes, pending_);
  return true;
}

size_t WavFileSink::queuedBytes() {
  const int64_t now = sampleNow();
  int64_t end = written_ + static_cast<int64_t>(pending_.size());
  // The converter may still hold the sound's last samples. They are released here so that the end
  // counts them too.
  if (end <= now && converter_.holdsBack()) {
    converter_.finish(pending_);
    end = written_ + static_cast<int64_t>(pending_.size());
  }
  if (end <= now) return 0;
  const double seconds = static_cast<double>(end - now) / kRate;
  // Rounded up to whole frames, so that a remainder shorter than one frame does not look like an
  // empty queue.
  return static_cast<size_t>(std::ceil(seconds * format_.rate)) *
         static_cast<size_t>(format_.bytesPerFrame());
}

void WavFileSink::clear() {
  settleUntil(sampleNow());
  pending_.clear();
  converter_.start(format_, kRate);
}

void WavFileSink::finish() {
  settleUntil(sampleNow());
  converter_.finish(pending_);
  writeSamples(pending_.data(), pending_.size());
  pending_.clear();
  file_.updateHeader();
}

}  // namespace celunova
