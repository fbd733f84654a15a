// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the keyboard and mouse events of any console backend into the key
// bytes the program reads: character events, key-down events with their
// modifiers, Alt combinations and mouse buttons, with the queue's overflow
// rules. Backends describe what happened; this module alone decides the bytes,
// so the window, the terminal and the key scripts all deliver the same ones.
#pragma once

#include <cstdint>

#include "console/key_queue.h"

namespace celunova {

class BrailleKeyboard;

enum class Key : uint8_t {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Up,
  Down,
  Left,
  Right,
  Cancel,  // Ctrl+Break
  Space,
  Letter,  // A..Z, with the upper-case letter alongside
  Digit,   // 0..9, with the digit alongside
  Other,
};

struct Modifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

enum class MouseButton : uint8_t { Left, Right, Middle, WheelAway, WheelToward };

enum class KeyAction : uint8_t { None, ExitProgram };

class KeyInput {
 public:
  explicit KeyInput(KeyQueue& queue) : queue_(queue) {}

  // A translated character (Enter, Esc, Tab, Backspace and Ctrl+letter included).
  void character(uint8_t c, Modifiers mods);
  // A key going down. `symbol` is the letter or digit for Key::Letter and Key::Digit.
  KeyAction keyDown(Key key, char symbol, Modifiers mods);
  // A key going up: only the braille keyboard listens.
  void keyUp(Key key, char symbol, Modifiers mods);
  // Keys pressed with Alt alone: only Alt+Left and Alt+Right give codes.
  KeyAction systemKey(Key key, Modifiers mods);
  void mouse(MouseButton button);
  // A press that gives the window the focus is not a click.
  void focusGained(bool buttonHeld);
  void focusLost();

  // Room for one more key of any kind (an extended key takes two bytes).
  // Backends take their next key only while there is, leaving the rest where
  // it waits (the terminal's input, the window's events, a script's
  // type-ahead): a paste longer than the queue then arrives whole and in
  // order instead of losing what does not fit.
  bool hasRoomForKey() const { return queue_.room() >= 2; }

  // The modifiers held at the most recent key event (the line editor asks for Shift and Alt).
  Modifiers modifiers() const { return mods_; }

  int brailleMode() const { return brailleMode_; }
  void setBrailleModeValue(int mode) { brailleMode_ = mode; }
  // The braille keyboard takes dot keys down and up, and Ctrl+Alt+F11/F12 mode
  // requests; nullptr when none is connected.
  void setBrailleKeyboard(BrailleKeyboard* keyboard) { braille_ = keyboard; }

  // The pair (0, code) of an extended key, or 0 when the key has none.
  static uint8_t extendedCode(Key key, Modifiers mods);
  // The code of Alt+letter or Alt+digit, or 0.
  static uint8_t altCode(char symbol);

 private:
  KeyQueue& queue_;
  BrailleKeyboard* braille_ = nullptr;
  Modifiers mods_;
  int brailleMode_ = 0;
  bool swallowMouse_ = false;
};

}  // namespace celunova
