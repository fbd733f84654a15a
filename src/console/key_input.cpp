// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/key_input.h"

#include <array>

#include "text/char_classes.h"

namespace celunova {
namespace {

struct Extended {
  uint8_t plain;
  uint8_t ctrl;
};

// Indexed by Key, F1 .. Right.
constexpr std::array<Extended, 22> kExtended = {{
    {59, 94},  {60, 95},  {61, 96},  {62, 97},  {63, 98},  {64, 99},  {65, 100}, {66, 101},
    {67, 102}, {68, 103}, {69, 104}, {70, 105}, {82, 255},  // Insert (254 with Shift)
    {83, 83},                                               // Delete
    {71, 119}, {79, 117}, {73, 132}, {81, 118}, {72, 113}, {80, 114}, {75, 115}, {77, 116},
}};

constexpr std::array<uint8_t, 26> kAltLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

uint8_t KeyInput::extendedCode(Key key, Modifiers mods) {
  const auto index = static_cast<size_t>(key);
  if (index >= kExtended.size()) return 0;
  if (mods.ctrl) return kExtended[index].ctrl;
  if (key == Key::Insert && mods.shift) return 254;
  return kExtended[index].plain;
}

uint8_t KeyInput::altCode(char symbol) {
  symbol = upperAscii(symbol);
  if (isAsciiUpper(symbol)) return kAltLetters[static_cast<size_t>(symbol - 'A')];
  if (symbol >= '1' && symbol <= '9') return static_cast<uint8_t>(120 + (symbol - '1'));
  if (symbol == '0') return 129;
  return 0;
}

bool KeyInput::isBrailleDotKey(Key key, char symbol) {
  if (key == Key::Space) return true;
  if (key != Key::Letter) return false;
  switch (symbol) {
    case 'F':
    case 'D':
    case 'S':
    case 'J':
    case 'K':
    case 'L':
      return true;
    default:
      return false;
  }
}

void KeyInput::character(uint8_t c, Modifiers mods) {
  if (brailleMode_ != 0 && (c == ' ' || isAsciiLetter(c))) return;
  if (c == 8 && mods.ctrl) c = 127;
  if (c == 13 && mods.ctrl) c = 10;
  queue_.push(c);
}

KeyAction KeyInput::keyDown(Key key, char symbol, Modifiers mods) {
  mods_ = mods;
  if (key == Key::Cancel) return KeyAction::ExitProgram;
  if (mods.alt) {
    if (mods.ctrl && key == Key::F12) {
      if (onBrailleModeRequest) onBrailleModeRequest(0);
      return KeyAction::None;
    }
    if (mods.ctrl && key == Key::F11) {
      if (onBrailleModeRequest) onBrailleModeRequest(brailleMode_ + 1);
      return KeyAction::None;
    }
    if (key == Key::Letter || key == Key::Digit) {
      if (const uint8_t code = altCode(symbol)) queue_.pushPair(0, code);
      return KeyAction::None;
    }
  }
  if (!mods.ctrl && brailleMode_ != 0 && isBrailleDotKey(key, symbol)) {
    if (onBrailleKey) onBrailleKey(key, symbol, true, mods);
    return KeyAction::None;
  }
  if (queue_.size() > KeyQueue::kCapacity - 2) return KeyAction::None;
  if (const uint8_t code = extendedCode(key, mods)) queue_.pushPair(0, code);
  return KeyAction::None;
}

void KeyInput::keyUp(Key key, char symbol, Modifiers mods) {
  if (brailleMode_ != 0 && onBrailleKey) onBrailleKey(key, symbol, false, mods);
}

KeyAction KeyInput::systemKey(Key key, Modifiers mods) {
  if (key == Key::Left || key == Key::Right) return keyDown(key, 0, mods);
  mods_ = mods;
  return KeyAction::None;
}

void KeyInput::mouse(MouseButton button) {
  if (swallowMouse_) {
    swallowMouse_ = false;
    return;
  }
  switch (button) {
    case MouseButton::Left:
      queue_.push(13);
      break;
    case MouseButton::Right:
      queue_.push(27);
      break;
    case MouseButton::Middle:
      queue_.push(0);
      queue_.push(67);
      break;
    case MouseButton::WheelAway:
      queue_.push(0);
      queue_.push(72);
      break;
    case MouseButton::WheelToward:
      queue_.push(0);
      queue_.push(80);
      break;
  }
}

void KeyInput::focusChanged(bool gained, bool buttonHeld) {
  swallowMouse_ = gained && buttonHeld;
}

}  // namespace celunova
