// SPDX-License-Identifier: GPL-3.0-or-later
// The braille keyboard mode: connected to the console's key input for its
// lifetime, it turns the chords of the dot keys into key bytes in the
// console's queue, and switches between mode 0 (off), 1 and 2 (with the
// capital and number signs) with short rising or falling tones. It needs
// keys going up, so a console without them (a terminal) stays in mode 0.
// Everything runs inside the console's key handling: nothing here waits.
#pragma once

#include <cstdint>

#include "console/braille_keyboard.h"
#include "widgets/braille_chords.h"

namespace celunova {

class Console;
class SoundPlayer;

enum class BrailleStart : uint8_t { Started, NeedsKeyUps };

class BrailleTyping final : public BrailleKeyboard {
 public:
  BrailleTyping(Console& console, SoundPlayer& player);
  ~BrailleTyping() override;
  BrailleTyping(const BrailleTyping&) = delete;
  BrailleTyping& operator=(const BrailleTyping&) = delete;

  // Opens the console and takes the mode of [BRAILLE] MODO, announced.
  // NeedsKeyUps: a mode was set, but this console cannot give it (mode 0).
  BrailleStart start();
  // Above 2 counts as 1.
  void setBrailleMode(int mode);
  int mode() const { return mode_; }

  void brailleKey(Key key, char symbol, bool down, Modifiers mods) override;
  void brailleModeRequest(int mode) override;

 private:
  Console& console_;
  SoundPlayer& player_;
  BrailleChords chords_;
  int mode_ = 0;
};

}  // namespace celunova
