// SPDX-License-Identifier: GPL-3.0-or-later
// A braille display's line: the console hands it the row under the cursor
// whenever that row changes or the cursor moves, and lets it take the
// display's own keys while the program waits. The platform implements it
// (brltty's BrlAPI, a braille server over TCP); nothing here may wait.
#pragma once

#include <string_view>

namespace celunova {

class BrailleLine {
 public:
  virtual ~BrailleLine() = default;
  // A row of 80 cp1252 characters and the console cursor's 0-based column in
  // it (-1: the cursor is on another row). True when a display took it.
  virtual bool showLine(std::string_view text, int cursorColumn) = 0;
  // The display's keys (panning) and a due reconnection.
  virtual void poll() = 0;
};

}  // namespace celunova
