// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/iriel_texts.h"

namespace celunova::tts {
namespace {

// Builds the spoken notices about a failing voice, each ending in this shared sentence. A hex
// escape runs on through every hex digit, so the letter after one must not be 0-9 or a-f.
constexpr const char* kGoingOn = ". Continuo com a voz pr\xF3pria do Iriel.";

}  // namespace

std::string voiceNotFoundText(std::string_view voiceName) {
  return "A voz MBROLA " + std::string(voiceName) + " n\xE3o foi encontrada" + kGoingOn;
}

std::string voiceDamagedText(std::string_view voiceName) {
  return "A voz MBROLA " + std::string(voiceName) + " est\xE1 danificada" + kGoingOn;
}

std::string programCannotSpeakText(std::string_view voiceName) {
  return "O programa mbrola n\xE3o conseguiu falar com a voz " + std::string(voiceName) + kGoingOn;
}

std::string programStoppedText() {
  // One side must be a std::string, as two C strings cannot be joined with "+".
  return std::string("O programa mbrola parou") + kGoingOn;
}

}  // namespace celunova::tts
