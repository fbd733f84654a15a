// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/espeak_engine.h"

#include <espeak-ng/speak_lib.h>

#include <clocale>

namespace celunova {
namespace {

// Small chunks: the first is ready after 20 ms of speech is made.
constexpr int kChunkMs = 20;

// The engine reads 0 as go on and 1 as stop. The sink is the user_data that espeakSynthesize
// passed in; a call without samples does not reach it.
int onSamples(short* samples, int count, espeak_EVENT* events) {
  auto* sink = events ? static_cast<EspeakSamples*>(events->user_data) : nullptr;
  if (!sink) return 1;
  if (!samples || count <= 0) return 0;
  return sink->takeSamples(std::span<const int16_t>(samples, static_cast<size_t>(count))) ? 0 : 1;
}

}  // namespace

int espeakRate() {
  // The initialiser runs once, so a failed start is remembered too and is not tried again.
  static const int rate = [] {
    // Copied, because a later setlocale call may overwrite the text behind the returned pointer.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMs, nullptr, 0);
    std::setlocale(LC_ALL, locale.c_str());
    if (r > 0) espeak_SetSynthCallback(onSamples);
    return r;
  }();
  return rate;
}

bool espeakSynthesize(const std::string& utf8, EspeakSamples& sink) {
  return espeakRate() > 0 && espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_UTF8, nullptr, &sink) == EE_OK;
}

}  // namespace celunova
