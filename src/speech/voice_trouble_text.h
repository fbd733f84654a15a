// SPDX-License-Identifier: GPL-3.0-or-later
// What the speech layer says, with the built-in voice, when the chosen system
// voice cannot speak: which voice failed, why, and that the built-in voice
// goes on. cp1252 text.
#pragma once

#include <string>
#include <string_view>

#include "speech/system_voice.h"

namespace celunova {

std::string voiceTroubleText(std::string_view familyName, VoiceTrouble trouble);

}  // namespace celunova
