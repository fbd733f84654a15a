// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/voice_trouble_text.h"

namespace celunova {
namespace {

// Builds the spoken notice of a failed voice: the trouble picks a Portuguese reason, which is set
// between the family name and a fixed ending.
std::string_view reason(VoiceTrouble trouble) {
  switch (trouble) {
    case VoiceTrouble::NoModule:
      // Split before the 'd', a hex digit that would otherwise join the escape \xF3.
      return "sem m\xF3"
             "dulo de s\xEDntese";
    case VoiceTrouble::NoPortuguese:
      return "sem voz em portugu\xEAs";
    case VoiceTrouble::Lost:
      return "interrompida";
    case VoiceTrouble::None:
    case VoiceTrouble::Unavailable:
      break;
  }
  return "indispon\xEDvel";
}

}  // namespace

std::string voiceTroubleText(std::string_view familyName, VoiceTrouble trouble) {
  return "Voz " + std::string(familyName) + " " + std::string(reason(trouble)) +
         ". Continuo com a voz interna.";
}

}  // namespace celunova
