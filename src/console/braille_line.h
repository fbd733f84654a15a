// SPDX-License-Identifier: GPL-3.0-or-later
// A connected braille display's line: the console hands it the row under the
// cursor whenever that row changes or the cursor moves. The braille module
// implements it and connects it while a display is there.
#pragma once

#include <string_view>

namespace celunova {

class BrailleLine {
 public:
  virtual ~BrailleLine() = default;
  virtual void showLine(std::string_view text) = 0;
};

}  // namespace celunova
