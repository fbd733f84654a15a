// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that tell the program to end from outside — SIGHUP when its
// terminal closes, SIGTERM at a shutdown or from kill, SIGINT — taken as
// events instead of ending the process on the spot, so the work is kept
// before it ends. They are blocked for the whole process and read from a
// signalfd: make this object first in main, before any thread starts, so
// every thread inherits the mask. Children get the usual state back
// (platform/child_signals.h).
#pragma once

#include <memory>

#include "console/console_backend.h"

namespace celunova {

class EndSignals {
 public:
  EndSignals();
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // True once one of the signals came.
  bool arrived();

 private:
  int fd_ = -1;
  bool arrived_ = false;
};

// Any backend, with the signals above reported as EndRequested.
std::unique_ptr<ConsoleBackend> endingOnSignals(std::unique_ptr<ConsoleBackend> backend,
                                                EndSignals& signals);

}  // namespace celunova
