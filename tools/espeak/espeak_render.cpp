// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeak_render.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace celunova::tools {
namespace {

// The rendering travels as the synthesis's user data; every event list,
// even an empty one, carries it in its terminating entry.
int collect(short* wave, int count, espeak_EVENT* events) {
  if (!events) return 0;
  auto* out = static_cast<Rendering*>(events->user_data);
  if (!out) return 0;
  // Audio arrives in several chunks, so each call appends.
  if (wave && count > 0) out->samples.insert(out->samples.end(), wave, wave + count);
  for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type != espeakEVENT_PHONEME) continue;
    char name[9] = {};
    // A name may fill all 8 bytes without a terminator; the ninth byte of the buffer stays zero
    // and ends the string.
    std::memcpy(name, e->id.string, 8);
    out->phonemes.push_back({name, e->sample});
  }
  // Zero tells espeak-ng to go on; 1 would stop the synthesis.
  return 0;
}

}  // namespace

bool EspeakRenderer::open(const EspeakVoice& voice) {
  // Returns the sample rate, or an error value that is not positive. Without the phoneme event
  // option, collect would find no marks.
  rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_PHONEME_EVENTS);
  if (rate_ <= 0 || espeak_SetVoiceByName(voice.name) != EE_OK) return false;
  espeak_SetSynthCallback(collect);
  espeak_SetParameter(espeakRANGE, 0, 0);
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  espeak_SetParameter(espeakRATE, voice.rate, 0);
  return true;
}

Rendering EspeakRenderer::render(const std::string& phonemes) {
  Rendering out;
  const std::string input = "[[" + phonemes + "]]";
  // In synchronous mode the call returns only after the last callback, so the pointer to the local
  // `out` stays valid throughout.
  espeak_Synth(input.c_str(), input.size() + 1, 0, POS_CHARACTER, 0,
               espeakPHONEMES | espeakCHARS_UTF8, nullptr, &out);
  return out;
}

}  // namespace celunova::tools
