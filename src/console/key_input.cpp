// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/key_input.h"

#include <array>
#include <cstddef>

#include "console/braille_keyboard.h"
#include "console/key_codes.h"
#include "text/char_classes.h"

namespace celunova {
namespace {

// Maps key, character and mouse events to the bytes of a KeyQueue. One press may reach it twice,
// as a key going down and as a character: keyDown queues only pairs of 0 and a code, while
// character queues the single bytes, so a letter is not entered twice. In braille mode the dot
// keys go to the braille keyboard instead, and character drops the letters and spaces that belong
// to them. keyDown and systemKey also record the modifiers that modifiers() reports.
struct Extended {
  uint8_t plain;
  uint8_t ctrl;
};

// Indexed by Key, F1 .. Right: the code alone and with Ctrl.
constexpr std::array<Extended, 22> kExtended = {{
    {extended::kF1, extended::kCtrlF1},         {extended::kF2, extended::kCtrlF2},
    {extended::kF3, extended::kCtrlF3},         {extended::kF4, extended::kCtrlF4},
    {extended::kF5, extended::kCtrlF5},         {extended::kF6, extended::kCtrlF6},
    {extended::kF7, extended::kCtrlF7},         {extended::kF8, extended::kCtrlF8},
    {extended::kF9, extended::kCtrlF9},         {extended::kF10, extended::kCtrlF10},
    {extended::kF11, extended::kCtrlF11},       {extended::kF12, extended::kCtrlF12},
    {extended::kInsert, extended::kCtrlInsert},  // Shift+Insert apart
    {extended::kDelete, extended::kDelete},     {extended::kHome, extended::kCtrlHome},
    {extended::kEnd, extended::kCtrlEnd},       {extended::kPgUp, extended::kCtrlPgUp},
    {extended::kPgDn, extended::kCtrlPgDn},     {extended::kUp, extended::kCtrlUp},
    {extended::kDown, extended::kCtrlDown},     {extended::kLeft, extended::kCtrlLeft},
    {extended::kRight, extended::kCtrlRight},
}};

// Indexed by letter from A: A gives 30, B 48, Z 44.
constexpr std::array<uint8_t, 26> kAltLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

// The key's enum value is the table index, so the order of Key and of the table must change
// together. Keys after Right have no entry and give 0. Ctrl is tested before Shift, so
// Ctrl+Shift+Insert gives the Ctrl code.
uint8_t KeyInput::extendedCode(Key key, Modifiers mods) {
  const auto index = static_cast<size_t>(key);
  if (index >= kExtended.size()) return 0;
  if (mods.ctrl) return kExtended[index].ctrl;
  if (key == Key::Insert && mods.shift) return extended::kShiftInsert;
  return kExtended[index].plain;
}

uint8_t KeyInput::altCode(char symbol) {
  symbol = upperAscii(symbol);
  if (isAsciiUpper(symbol)) return kAltLetters[static_cast<size_t>(symbol - 'A')];
  // The digits are consecutive from '1': '3' gives 120 + 2 = 122.
  if (symbol >= '1' && symbol <= '9') return static_cast<uint8_t>(extended::kAlt1 + (symbol - '1'));
  if (symbol == '0') return extended::kAlt0;
  return 0;
}

// Each dot key has its own bit, so a chord can be held as a sum: F and J together are 1 + 8 = 9.
// Letters must be upper case; 0 means not a dot key.
uint8_t brailleDotBit(Key key, char symbol) {
  if (key == Key::Space) return 64;
  if (key != Key::Letter) return 0;
  switch (symbol) {
    case 'F':
      return 1;
    case 'D':
      return 2;
    case 'S':
      return 4;
    case 'J':
      return 8;
    case 'K':
      return 16;
    case 'L':
      return 32;
    default:
      return 0;
  }
}

void KeyInput::character(uint8_t c, Modifiers mods) {
  // Digits, punctuation and control bytes still pass, Ctrl+letter among them, since it arrives as
  // a byte below 32.
  if (brailleMode_ != 0 && (c == ' ' || isAsciiLetter(c))) return;
  if (c == key::kBackspace && mods.ctrl) c = key::kCtrlBackspace;
  if (c == key::kEnter && mods.ctrl) c = key::kCtrlEnter;
  queue_.push(c);
}

KeyAction KeyInput::keyDown(Key key, char symbol, Modifiers mods) {
  mods_ = mods;
  // Nothing is queued; the caller has to act on the returned value.
  if (key == Key::Cancel) return KeyAction::ExitProgram;
  if (mods.alt) {
    // Tested before the table lookup, so these two combinations never give a function key code,
    // with or without a braille keyboard. The mode is only requested here; setBrailleModeValue
    // changes it.
    if (mods.ctrl && key == Key::F12) {
      if (braille_) braille_->brailleModeRequest(0);
      return KeyAction::None;
    }
    if (mods.ctrl && key == Key::F11) {
      if (braille_) braille_->brailleModeRequest(brailleMode_ + 1);
      return KeyAction::None;
    }
    // Other keys with Alt go on to the table, so Ctrl+Alt+F9 gives the same code as Ctrl+F9.
    if (key == Key::Letter || key == Key::Digit) {
      if (const uint8_t code = altCode(symbol)) queue_.pushPair(key::kExtended, code);
      return KeyAction::None;
    }
  }
  // With Ctrl held a dot key is no dot: it falls through, has no extended code, and its control
  // byte comes by character().
  if (!mods.ctrl && brailleMode_ != 0 && brailleDotBit(key, symbol) != 0) {
    if (braille_) braille_->brailleKey(key, symbol, true, mods);
    return KeyAction::None;
  }
  // A pair needs two free places: it still fits at 62 bytes and is dropped at 63.
  if (queue_.size() > KeyQueue::kCapacity - 2) return KeyAction::None;
  if (const uint8_t code = extendedCode(key, mods)) queue_.pushPair(key::kExtended, code);
  return KeyAction::None;
}

void KeyInput::keyUp(Key key, char symbol, Modifiers mods) {
  if (brailleMode_ != 0 && braille_) braille_->brailleKey(key, symbol, false, mods);
}

KeyAction KeyInput::systemKey(Key key, Modifiers mods) {
  // Alt does not stop these two in keyDown, so they give their plain codes, 75 and 77.
  if (key == Key::Left || key == Key::Right) return keyDown(key, 0, mods);
  mods_ = mods;
  return KeyAction::None;
}

void KeyInput::mouse(MouseButton button) {
  // The flag is good for one event of any kind, the wheel included.
  if (swallowMouse_) {
    swallowMouse_ = false;
    return;
  }
  switch (button) {
    case MouseButton::Left:
      queue_.push(key::kEnter);
      break;
    case MouseButton::Right:
      queue_.push(key::kEsc);
      break;
    case MouseButton::Middle:
      queue_.push(key::kExtended);
      queue_.push(extended::kF9);
      break;
    case MouseButton::WheelAway:
      queue_.push(key::kExtended);
      queue_.push(extended::kUp);
      break;
    case MouseButton::WheelToward:
      queue_.push(key::kExtended);
      queue_.push(extended::kDown);
      break;
  }
}

void KeyInput::focusGained(bool buttonHeld) {
  swallowMouse_ = buttonHeld;
}

void KeyInput::focusLost() {
  // If the focus goes before the click arrives, the next click must count.
  swallowMouse_ = false;
}

}  // namespace celunova
