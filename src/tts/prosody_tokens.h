// SPDX-License-Identifier: GPL-3.0-or-later
// Before letter-to-sound, the normalised text is cut into tokens, each with a
// two-character class ("[XX]casa", "[,,],", "[--]" for a phrase boundary),
// and each token is given a three-digit pitch pattern from the classes of
// itself and its neighbours ("246|casa").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tts/prosody_tables.h"

namespace celunova::tts {

std::vector<std::string> tokenizeForProsody(std::string_view text, const ProsodyTables& tables);
std::vector<std::string> assignPitchPatterns(const std::vector<std::string>& items,
                                             const ProsodyTables& tables);

}  // namespace celunova::tts
