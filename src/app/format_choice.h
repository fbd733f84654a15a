// SPDX-License-Identifier: GPL-3.0-or-later
// The format and justification questions shared by the cell and block
// commands: their prompts, popup lists and letters.
#pragma once

#include <cstdint>
#include <optional>

#include "app/menu_choice.h"
#include "console/key_codes.h"

namespace celunova {

inline const MenuSpec kFormatMenu{
    "PLQUAFOR", 16,         5, 5, {"PLGAJUF1", "PLGAJUF2", "PLGAJUF5", "PLGAJUF3", "PLGAJUF4"},
    "g$ncd",    key::kEnter};
inline const MenuSpec kJustifyMenu{
    "PLQUAJUS", 16, 5, 8, {"PLGAJUJ1", "PLGAJUJ2", "PLGAJUJ3", "PLGAJUJ4"}, "aedc", key::kEnter};

// The cell's format byte for an (upper-case) letter G $ N C D.
std::optional<uint8_t> formatForLetter(uint8_t letter);
// The justification for A C D E.
std::optional<uint8_t> justifyForLetter(uint8_t letter);

}  // namespace celunova
