// SPDX-License-Identifier: GPL-3.0-or-later
// Key scripts: the text notation that drives the program in tests
// ("5<Enter><C-F5>{ab<Wait 300><Esc>}", <Close> for the window's close
// button), parsed into steps. Each step is
// delivered when the program waits for a key and all sound has finished; the
// events of a { } group arrive at once, except those after a <Wait MS> inside
// it, which arrive MS later on the clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_input.h"

namespace celunova {

struct ScriptEvent {
  enum class Type : uint8_t { Char, KeyDown, KeyUp, SystemKey, Mouse, Wait, Close };
  Type type = Type::Char;
  uint8_t ch = 0;  // Char: the cp1252 byte
  Key key = Key::Other;
  char symbol = 0;  // letter or digit for Key::Letter / Key::Digit
  Modifiers mods;
  MouseButton button = MouseButton::Left;
  int waitMs = 0;
};

struct ScriptStep {
  std::vector<ScriptEvent> events;
};

struct KeyScript {
  std::vector<ScriptStep> steps;
};

// `text` is UTF-8. On failure `error` says what and where (line numbers from 1).
bool parseKeyScript(std::string_view text, KeyScript& script, std::string& error);

}  // namespace celunova
