// SPDX-License-Identifier: GPL-3.0-or-later
// The braille line's two ways out, both fed every row: a braille display
// through brltty and a braille server over TCP. A row counts as shown when
// either took it.
#pragma once

#include "console/braille_line.h"

namespace celunova {

class BrailleOutputs final : public BrailleLine {
 public:
  BrailleOutputs(BrailleLine& display, BrailleLine& server) : display_(display), server_(server) {}

  bool showLine(std::string_view text, int cursorColumn) override {
    const bool shown = display_.showLine(text, cursorColumn);
    return server_.showLine(text, cursorColumn) || shown;
  }
  void poll() override {
    display_.poll();
    server_.poll();
  }

 private:
  BrailleLine& display_;
  BrailleLine& server_;
};

}  // namespace celunova
