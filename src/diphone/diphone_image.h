// SPDX-License-Identifier: GPL-3.0-or-later
// The 64000-byte wave image the diphone voice fills: a header and samples.
// An addition that would fill it first hands the image to the output and
// starts again; a key pending after that stops the run (later additions are
// dropped).
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "diphone/diphone_output.h"

namespace celunova {

class DiphoneImage {
 public:
  static constexpr size_t kSize = 64000;

  explicit DiphoneImage(DiphoneOutput& output);

  void start();  // an empty image for a new run
  void add(std::span<const uint8_t> samples);
  // A recording cut short of its end: its last bytes are ramped to silence so
  // that the cut does not click.
  void addCut(std::span<const uint8_t> samples);
  // n div 100 blocks of 100 silent bytes, as the voice's pauses always were.
  void addSilence(size_t n);
  void addNoise(size_t n, std::minstd_rand& random);
  // Hands over what is left as the end of the run.
  void finish();

  bool stopped() const { return stopped_; }

 private:
  // Makes room for n more bytes; false when the run was stopped.
  bool room(size_t n);
  void play(DiphoneOutput::ImagePart part);

  DiphoneOutput& output_;
  std::vector<uint8_t> bytes_;
  size_t position_;
  bool stopped_ = false;
};

}  // namespace celunova
