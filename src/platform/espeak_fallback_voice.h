// SPDX-License-Identifier: GPL-3.0-or-later
// The voice of last resort: espeak-ng's Brazilian Portuguese voice through
// its library, rendered into memory. It needs nothing of the program's own
// data, so it can say that the built-in voice's data is missing. The library
// is started at the first text only (it is not needed on a good start) and
// keeps global state: one object per program.
#pragma once

#include "speech/speech_platform.h"

namespace celunova {

class EspeakFallbackVoice final : public FallbackVoice {
 public:
  EspeakFallbackVoice() = default;
  ~EspeakFallbackVoice() override;
  EspeakFallbackVoice(const EspeakFallbackVoice&) = delete;
  EspeakFallbackVoice& operator=(const EspeakFallbackVoice&) = delete;

  std::vector<uint8_t> render(std::string_view text) override;

 private:
  bool start();

  int rate_ = 0;  // 0 not started, -1 could not start
};

}  // namespace celunova
