// SPDX-License-Identifier: GPL-3.0-or-later
// A braille keyboard for tests: it records the dot keys and mode requests
// that key input hands it.
#pragma once

#include <vector>

#include "console/braille_keyboard.h"

namespace celunova {

class RecordingBrailleKeyboard final : public BrailleKeyboard {
 public:
  struct Press {
    char symbol;
    bool down;
  };
  void brailleKey(Key, char symbol, bool down, Modifiers) override {
    presses.push_back({symbol, down});
  }
  void brailleModeRequest(int mode) override { modeRequests.push_back(mode); }

  std::vector<Press> presses;
  std::vector<int> modeRequests;
};

}  // namespace celunova
