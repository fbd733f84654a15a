// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/espeak_fallback_voice.h"

#include <espeak-ng/speak_lib.h>

#include "platform/espeak_engine.h"
#include "sound/wave_format.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

class Collected final : public EspeakSamples {
 public:
  std::vector<uint8_t> bytes;
  bool takeSamples(std::span<const int16_t> samples) override {
    const auto raw = std::as_bytes(samples);
    for (const std::byte b : raw)
      bytes.push_back(static_cast<uint8_t>(b));
    return true;
  }
};

}  // namespace

std::vector<uint8_t> EspeakFallbackVoice::render(std::string_view text) {
  const int rate = espeakRate();
  // The engine is shared: its Brazilian voice at the normal rate and pitch, each time.
  if (rate <= 0 || espeak_SetVoiceByName("pt-br") != EE_OK) return {};
  espeak_SetParameter(espeakRATE, espeakRATE_NORMAL, 0);
  espeak_SetParameter(espeakPITCH, 50, 0);
  Collected samples;
  if (!espeakSynthesize(cp1252ToUtf8(text), samples) || samples.bytes.empty()) return {};
  return makeWaveImage(samples.bytes, WaveFormat{rate, 16, 1});
}

}  // namespace celunova
