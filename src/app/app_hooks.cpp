// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_hooks.h"

#include "app/messages.h"

namespace celunova {

// Calls the hook when one is set and otherwise reports on the status row, since calling an empty
// std::function throws.
void runHook(const std::function<void()>& hook, Messages& messages) {
  if (hook) {
    hook();
  } else {
    messages.statusMessage("PLNAOIMP");
  }
}

}  // namespace celunova
