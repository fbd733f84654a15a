// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of the key queue, named once. A key with a character arrives as
// that one byte (Enter 13, Ctrl+B 2); any other key as the byte 0 followed by
// its extended code (F1 is 0, 59; Ctrl+F1 is 0, 94). The names are those of
// the keys: `key::` for single bytes, `extended::` for the code after a 0.
// Printable characters are their own bytes and have no names here.
#pragma once

#include <cstdint>

namespace celunova {

namespace key {

inline constexpr uint8_t kExtended = 0;  // the next byte is an extended code
inline constexpr uint8_t kCtrlA = 1;
inline constexpr uint8_t kCtrlB = 2;
inline constexpr uint8_t kCtrlC = 3;
inline constexpr uint8_t kCtrlD = 4;
inline constexpr uint8_t kCtrlE = 5;
inline constexpr uint8_t kCtrlF = 6;
inline constexpr uint8_t kCtrlG = 7;
inline constexpr uint8_t kBackspace = 8;   // also Ctrl+H
inline constexpr uint8_t kTab = 9;         // also Ctrl+I
inline constexpr uint8_t kCtrlEnter = 10;  // also Ctrl+J
inline constexpr uint8_t kCtrlK = 11;
inline constexpr uint8_t kCtrlL = 12;
inline constexpr uint8_t kEnter = 13;  // also Ctrl+M
inline constexpr uint8_t kCtrlN = 14;
inline constexpr uint8_t kCtrlO = 15;
inline constexpr uint8_t kCtrlP = 16;
inline constexpr uint8_t kCtrlQ = 17;
inline constexpr uint8_t kCtrlR = 18;
inline constexpr uint8_t kCtrlS = 19;
inline constexpr uint8_t kCtrlT = 20;
inline constexpr uint8_t kCtrlU = 21;
inline constexpr uint8_t kCtrlV = 22;
inline constexpr uint8_t kCtrlW = 23;
inline constexpr uint8_t kCtrlX = 24;
inline constexpr uint8_t kCtrlY = 25;
inline constexpr uint8_t kCtrlZ = 26;
inline constexpr uint8_t kEsc = 27;
inline constexpr uint8_t kCtrlBackslash = 28;
inline constexpr uint8_t kSpace = 32;
inline constexpr uint8_t kCtrlBackspace = 127;

}  // namespace key

namespace extended {

inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kF1 = 59;
inline constexpr uint8_t kF2 = 60;
inline constexpr uint8_t kF3 = 61;
inline constexpr uint8_t kF4 = 62;
inline constexpr uint8_t kF5 = 63;
inline constexpr uint8_t kF6 = 64;
inline constexpr uint8_t kF7 = 65;
inline constexpr uint8_t kF8 = 66;
inline constexpr uint8_t kF9 = 67;
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kF11 = 69;
inline constexpr uint8_t kF12 = 70;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPgUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPgDn = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;  // also Ctrl+Delete
inline constexpr uint8_t kCtrlF1 = 94;
inline constexpr uint8_t kCtrlF2 = 95;
inline constexpr uint8_t kCtrlF3 = 96;
inline constexpr uint8_t kCtrlF4 = 97;
inline constexpr uint8_t kCtrlF5 = 98;
inline constexpr uint8_t kCtrlF6 = 99;
inline constexpr uint8_t kCtrlF7 = 100;
inline constexpr uint8_t kCtrlF8 = 101;
inline constexpr uint8_t kCtrlF9 = 102;
inline constexpr uint8_t kCtrlF10 = 103;
inline constexpr uint8_t kCtrlF11 = 104;
inline constexpr uint8_t kCtrlF12 = 105;
inline constexpr uint8_t kCtrlUp = 113;
inline constexpr uint8_t kCtrlDown = 114;
inline constexpr uint8_t kCtrlLeft = 115;
inline constexpr uint8_t kCtrlRight = 116;
inline constexpr uint8_t kCtrlEnd = 117;
inline constexpr uint8_t kCtrlPgDn = 118;
inline constexpr uint8_t kCtrlHome = 119;
inline constexpr uint8_t kCtrlPgUp = 132;
inline constexpr uint8_t kShiftInsert = 254;
inline constexpr uint8_t kCtrlInsert = 255;

// Ctrl+Alt (or AltGr) with a letter or a digit: the letters follow the
// keyboard's scan codes (the console's table), the digits run from 1 (120)
// to 9 (128), then 0 (129).
inline constexpr uint8_t kAltQ = 16;
inline constexpr uint8_t kAltW = 17;
inline constexpr uint8_t kAltE = 18;
inline constexpr uint8_t kAltT = 20;
inline constexpr uint8_t kAltY = 21;
inline constexpr uint8_t kAltS = 31;
inline constexpr uint8_t kAltF = 33;
inline constexpr uint8_t kAltL = 38;
inline constexpr uint8_t kAltZ = 44;
inline constexpr uint8_t kAltM = 50;
inline constexpr uint8_t kAlt1 = 120;
inline constexpr uint8_t kAlt0 = 129;

}  // namespace extended

}  // namespace celunova
