// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeak_renderer.h"

#include <espeak-ng/speak_lib.h>

namespace celunova::soundset {
namespace {

// Called back from espeak_Synth, possibly several times for one text. user_data is the pointer
// render passed in, so the chunks gather in that call's vector; a call without samples adds
// nothing.
int collect(short* samples, int count, espeak_EVENT* events) {
  auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
  if (samples && count > 0) out->insert(out->end(), samples, samples + count);
  // Zero tells the library to go on synthesising.
  return 0;
}

}  // namespace

bool EspeakRenderer::start() {
  rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (rate_ <= 0) return false;
  espeak_SetSynthCallback(collect);
  espeak_SetParameter(espeakRATE, 185, 0);
  return espeak_SetVoiceByName("pt-br") == EE_OK;
}

std::vector<int16_t> EspeakRenderer::render(const std::string& utf8) {
  std::vector<int16_t> samples;
  espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
               &samples);
  // Waits until synthesis is done, so samples is complete before it is returned.
  espeak_Synchronize();
  return samples;
}

}  // namespace celunova::soundset
