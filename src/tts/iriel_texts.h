// SPDX-License-Identifier: GPL-3.0-or-later
// What the Iriel engine says about its own troubles (cp1252 Portuguese).
#pragma once

#include <string>
#include <string_view>

namespace celunova::tts {

inline constexpr const char* kOutputFileText =
    "Arquivo de sa\xED"
    "da n\xE3o pode ser criado";
inline constexpr const char* kOwnVoiceMissingText =
    "A voz br4 do Iriel est\xE1 ausente ou danificada";

std::string voiceNotFoundText(std::string_view voiceName);
std::string voiceDamagedText(std::string_view voiceName);
std::string programCannotSpeakText(std::string_view voiceName);
std::string programStoppedText();

}  // namespace celunova::tts
