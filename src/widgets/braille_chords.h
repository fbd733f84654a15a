// SPDX-License-Identifier: GPL-3.0-or-later
// The braille keyboard's chords: the dot keys held together make one cell,
// complete when the last of them goes up. The cell becomes its character in
// the braille table, a control character when the space bar was in it, or,
// in mode 2, a capital or number sign that changes the cells after it.
// Pure: key events in, key bytes out.
#pragma once

#include <cstdint>
#include <optional>

#include "console/key_input.h"

namespace celunova {

class BrailleChords {
 public:
  // 1 plain, 2 with the capital and number signs.
  void setMode(int mode) { mode_ = mode; }
  // Forgets the chord, the keys held and the signs.
  void clear();

  void keyDown(Key key, char symbol);
  // The byte the release completes; nothing while dots are still held, or
  // for a sign.
  std::optional<uint8_t> keyUp(Key key, char symbol, Modifiers mods);

 private:
  std::optional<uint8_t> completeCell();
  std::optional<uint8_t> applySigns(char c);
  void clearSigns();

  int mode_ = 1;
  uint8_t chord_ = 0;
  uint8_t pressed_ = 0;
  bool capital_ = false;
  bool capitalLock_ = false;
  bool numberMode_ = false;
};

}  // namespace celunova
