// SPDX-License-Identifier: MIT
// How the engine reports to the user without knowing screens or sound: the
// program's user interface implements this and hands it to the sheet.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

class SheetEvents {
 public:
  virtual ~SheetEvents() = default;
  // The short tone for a refused operation.
  virtual void tone() = 0;
  // True when the user has already typed the next key.
  virtual bool keyWaiting() = 0;
};

}  // namespace celunova
