// SPDX-License-Identifier: GPL-3.0-or-later
// SDL keyboard and mouse events described to KeyInput, which decides the key
// bytes. SDL reports printable characters as text events and everything else
// as key-down events; the X server sends both for one key press, so a key-down
// is judged together with the text event queued right behind it (Alt+a also
// types "a", AltGr+q types "/", keypad 7 types "7" only with NumLock on).
#pragma once

#include <SDL.h>

#include "console/key_input.h"

namespace celunova {

struct SdlKeyResult {
  KeyAction action = KeyAction::None;
  bool consumeText = false;  // the text event behind the key-down was taken or dropped
};

// `text` is the text event right behind the key-down, or null.
SdlKeyResult translateKeyDown(const SDL_KeyboardEvent& key, const SDL_TextInputEvent* text,
                              KeyInput& input);
void translateKeyUp(const SDL_KeyboardEvent& key, KeyInput& input);
// A text event with no key-down in front of it (dead keys, compose, input methods).
void translateText(const SDL_TextInputEvent& text, KeyInput& input);
// False for events that are not one of the mouse's keys.
bool translateMouse(const SDL_Event& event, KeyInput& input);

}  // namespace celunova
