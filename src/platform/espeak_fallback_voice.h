// SPDX-License-Identifier: GPL-3.0-or-later
// The voice of last resort: espeak-ng's Brazilian Portuguese voice through
// its library, rendered into memory. It needs nothing of the program's own
// data, so it can say that the built-in voice's data is missing. The engine
// (espeak_engine.h) is started at the first text only: it is not needed on a
// good start.
#pragma once

#include "speech/speech_platform.h"

namespace celunova {

class EspeakFallbackVoice final : public FallbackVoice {
 public:
  std::vector<uint8_t> render(std::string_view text) override;
};

}  // namespace celunova
