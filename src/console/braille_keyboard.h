// SPDX-License-Identifier: GPL-3.0-or-later
// The braille keyboard's side of key input: while a braille mode is on, the
// dot keys go here down and up instead of becoming key bytes, and
// Ctrl+Alt+F11/F12 ask for the next mode or for none. The braille module
// implements it and connects it to the console's KeyInput.
#pragma once

#include <cstdint>

#include "console/key_input.h"

namespace celunova {

// The dot of a braille key: F D S J K L are dots 1 to 6 (1, 2, 4, 8, 16, 32),
// the space bar 64; 0 for any other key.
uint8_t brailleDotBit(Key key, char symbol);

class BrailleKeyboard {
 public:
  virtual ~BrailleKeyboard() = default;
  virtual void brailleKey(Key key, char symbol, bool down, Modifiers mods) = 0;
  virtual void brailleModeRequest(int mode) = 0;
};

}  // namespace celunova
