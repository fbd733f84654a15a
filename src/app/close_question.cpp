// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/close_question.h"

#include "app/menus.h"
#include "app/messages.h"
#include "app/recovery.h"
#include "app/unsaved_changes.h"
#include "console/console.h"
#include "widgets/screen_save.h"

namespace celunova {

bool CloseQuestion::closeRequested() {
  if (!changes_.unsaved()) {
    recovery_.discard();
    return true;
  }
  recovery_.writeNow();
  // The question may come in the middle of anything (an entry being typed, a
  // menu): the screen is put back as it was when the user goes on.
  ScreenSave covered;
  covered.save(console_, 1, 1, 80, 25);
  menus_.finishMenu();
  covered.restore(console_);
  messages_.sayMessage("PLEDITAN");
  return false;
}

void CloseQuestion::endingUnasked() {
  recovery_.writeNow();
}

}  // namespace celunova
