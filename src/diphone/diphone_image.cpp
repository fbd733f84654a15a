// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_image.h"

#include <algorithm>

#include "diphone/diphone_wave.h"

namespace celunova {

// Gathers samples in one reused buffer behind space kept for a header, and passes the buffer to
// the output whenever the next addition would fill it. Each addition first asks room, which plays
// the full image and may stop the run. start must open a new run, since it alone clears a stop,
// and finish sends what is left. position_ stays between the header size and kSize - 1.
DiphoneImage::DiphoneImage(DiphoneOutput& output)
    : output_(output), bytes_(kSize, 128), position_(kDiphoneHeaderSize) {}

void DiphoneImage::start() {
  position_ = kDiphoneHeaderSize;
  stopped_ = false;
}

void DiphoneImage::play(DiphoneOutput::ImagePart part) {
  // The header is written last because the number of samples is known only now.
  const size_t data = position_ - kDiphoneHeaderSize;
  writeDiphoneWaveHeader(std::span<uint8_t, kDiphoneHeaderSize>(bytes_.data(), kDiphoneHeaderSize),
                         static_cast<uint32_t>(data));
  output_.playImage(std::span<const uint8_t>(bytes_.data(), position_), part);
  position_ = kDiphoneHeaderSize;
}

bool DiphoneImage::room(size_t n) {
  if (stopped_) return false;
  // An image without samples is never sent; an addition too large for an empty image is left to
  // the caller to split or cut.
  if (position_ + n >= kSize && position_ > kDiphoneHeaderSize) {
    play(DiphoneOutput::ImagePart::kMore);
    if (output_.keyPending()) stopped_ = true;
  }
  return !stopped_;
}

void DiphoneImage::add(std::span<const uint8_t> samples) {
  // One addition may exceed a whole image (a long letter sound).
  while (!samples.empty() && room(samples.size())) {
    // For 70000 samples and an empty image, the first pass takes 63999 - 44 = 63955 and the second
    // the other 6045.
    const size_t n = std::min(samples.size(), kSize - 1 - position_);
    std::copy_n(samples.begin(), n, bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += n;
    samples = samples.subspan(n);
  }
}

void DiphoneImage::addCut(std::span<const uint8_t> samples) {
  constexpr size_t kRamp = 32;
  const size_t ramp = std::min(kRamp, samples.size());
  add(samples.first(samples.size() - ramp));
  uint8_t tail[kRamp];
  for (size_t k = 0; k < ramp; ++k) {
    const int centred = samples[samples.size() - ramp + k] - 128;
    // The weights fall from 32/33 to 1/33 for a full ramp: a steady 200 becomes 197 at its start
    // and 130 at its end.
    tail[k] = static_cast<uint8_t>(128 + centred * static_cast<int>(ramp - k) /
                                             static_cast<int>(ramp + 1));
  }
  add(std::span<const uint8_t>(tail, ramp));
}

void DiphoneImage::addSilence(size_t n) {
  // Room is asked for block by block, so a long pause can spread over several images.
  for (size_t k = 0; k < n / 100; ++k) {
    if (!room(100)) return;
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), 100, 128);
    position_ += 100;
  }
}

void DiphoneImage::addNoise(size_t n, std::minstd_rand& random) {
  // Room is asked for only once, so noise longer than an image is cut at its end, not continued in
  // another.
  if (!room(n)) return;
  std::uniform_int_distribution<int> value(88, 167);
  for (size_t k = 0; k < n && position_ < kSize - 1; ++k) {
    bytes_[position_++] = static_cast<uint8_t>(value(random));
  }
}

void DiphoneImage::finish() {
  // A stopped or empty run sends no kLast image.
  if (!stopped_ && position_ > kDiphoneHeaderSize) play(DiphoneOutput::ImagePart::kLast);
  position_ = kDiphoneHeaderSize;
}

}  // namespace celunova
