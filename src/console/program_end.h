// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program, asked for anywhere (the finish menu, Ctrl+Break, a
// closed window, a key script that ran out): Console::exitProgram closes the
// console and throws a ProgramEnd, which unwinds every loop above it back to
// main. It is not an error, and main alone catches it; no other code catches
// exceptions at all, so nothing can swallow it.
#pragma once

namespace celunova {

struct ProgramEnd {};

}  // namespace celunova
