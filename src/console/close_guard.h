// SPDX-License-Identifier: GPL-3.0-or-later
// What the program does when it is asked to end from the console rather than
// from its own menus. The console calls it from inside whatever wait it is in
// (a key, a pause), so the program may ask its question there and go on.
#pragma once

namespace celunova {

class CloseGuard {
 public:
  virtual ~CloseGuard() = default;
  // The user closed the window or pressed Ctrl+Break. Returns true to end
  // now; otherwise the program may have asked and gone on (or ended through
  // Console::exitProgram itself). A second close while this runs ends
  // without asking again.
  virtual bool closeRequested() = 0;
  // Nobody can be asked any more (the terminal went away, the program was
  // told to end from outside, a second close): the last chance to keep the
  // work before the program ends.
  virtual void endingUnasked() = 0;
};

}  // namespace celunova
