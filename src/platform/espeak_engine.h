// SPDX-License-Identifier: GPL-3.0-or-later
// espeak-ng is one engine per process, with one sample callback: everything
// of the program that speaks with it goes through here. The engine starts at
// the first use, in its synchronous mode (no thread calls back into ours),
// and stays until the process ends: version 1.51 hangs when it is terminated
// and started again. The change it makes to the process's locale is undone.
// Each user sets the voice and parameters it wants before its text.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace celunova {

class EspeakSamples {
 public:
  virtual ~EspeakSamples() = default;
  // Called from inside espeak-ng with each chunk; false stops the synthesis.
  // Nothing here may throw.
  virtual bool takeSamples(std::span<const int16_t> samples) = 0;
};

// The engine's output rate (22050), starting it at the first call; 0 or less
// when it cannot start.
int espeakRate();

// Speaks UTF-8 text with the current voice into `sink`; false on an engine error.
bool espeakSynthesize(const std::string& utf8, EspeakSamples& sink);

}  // namespace celunova
