// SPDX-License-Identifier: GPL-3.0-or-later
// Brazilian Portuguese speech rendered into memory by libespeak-ng (22050 Hz,
// 16-bit mono). One renderer per process: the library keeps global state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace celunova::soundset {

class EspeakRenderer {
 public:
  // False when the library or the pt-br voice is missing.
  bool start();
  int rate() const { return rate_; }
  std::vector<int16_t> render(const std::string& utf8);

 private:
  int rate_ = 22050;
};

}  // namespace celunova::soundset
