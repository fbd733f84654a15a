// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/espeak_fallback_voice.h"

#include <espeak-ng/speak_lib.h>

#include <clocale>

#include "sound/wave_format.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

int collect(short* samples, int count, espeak_EVENT* events) {
  auto* out = static_cast<std::vector<uint8_t>*>(events->user_data);
  if (samples && count > 0) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples);
    out->insert(out->end(), bytes, bytes + static_cast<size_t>(count) * sizeof(short));
  }
  return 0;
}

}  // namespace

EspeakFallbackVoice::~EspeakFallbackVoice() {
  if (rate_ > 0) espeak_Terminate();
}

bool EspeakFallbackVoice::start() {
  if (rate_ != 0) return rate_ > 0;
  // espeak_Initialize sets a character locale of its own for the whole
  // process; the program's is put back.
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  std::setlocale(LC_ALL, locale.c_str());
  if (rate_ <= 0) {
    rate_ = -1;
    return false;
  }
  espeak_SetSynthCallback(collect);
  if (espeak_SetVoiceByName("pt-br") != EE_OK) {
    espeak_Terminate();
    rate_ = -1;
  }
  return rate_ > 0;
}

std::vector<uint8_t> EspeakFallbackVoice::render(std::string_view text) {
  if (!start()) return {};
  const std::string utf8 = cp1252ToUtf8(text);
  std::vector<uint8_t> samples;
  if (espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                   &samples) != EE_OK ||
      espeak_Synchronize() != EE_OK || samples.empty()) {
    return {};
  }
  return makeWaveImage(samples, WaveFormat{rate_, 16, 1});
}

}  // namespace celunova
