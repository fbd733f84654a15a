// SPDX-License-Identifier: GPL-3.0-or-later
// What a terminal key (an ncurses key code, or a byte after Esc) means as a
// PC key. Terminals cannot send every combination the window can; the
// replacements are listed in docs/terminal.md.
#pragma once

#include <map>
#include <optional>

#include "console/key_input.h"

namespace celunova {

struct TerminalKey {
  Key key;
  Modifiers mods;
};

// Key codes of terminfo's extended names (kUP5, kRIT3, ...) found at run time.
using ExtendedKeyCodes = std::map<int, TerminalKey>;
ExtendedKeyCodes lookUpExtendedKeys();

// An ncurses function-key code as a PC key, or nothing.
std::optional<TerminalKey> terminalFunctionKey(int code, const ExtendedKeyCodes& extended);

}  // namespace celunova
