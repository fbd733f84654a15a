// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window (or Ctrl+Break) with work not saved asks as the finish
// menu does: A abandons, S saves and ends, D goes on where the user was.
// The recovery copy is brought up to date before the question, so an end
// forced meanwhile (a second close, a shutdown) loses nothing; an end that
// cannot ask keeps the copy for the next start. A clean sheet closes at once.
#pragma once

#include "console/close_guard.h"

namespace celunova {

class Console;
class Menus;
class Messages;
class Recovery;
class UnsavedChanges;

class CloseQuestion final : public CloseGuard {
 public:
  CloseQuestion(Console& console, Messages& messages, Menus& menus, Recovery& recovery,
                UnsavedChanges& changes)
      : console_(console),
        messages_(messages),
        menus_(menus),
        recovery_(recovery),
        changes_(changes) {}

  bool closeRequested() override;
  void endingUnasked() override;

 private:
  Console& console_;
  Messages& messages_;
  Menus& menus_;
  Recovery& recovery_;
  UnsavedChanges& changes_;
};

}  // namespace celunova
