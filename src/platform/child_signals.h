// SPDX-License-Identifier: GPL-3.0-or-later
// Spawn attributes that give a child program the signal state of a program
// started on its own: nothing blocked, the usual actions for the signals this
// program blocks or handles (platform/end_signals.h), whatever this process
// does with them.
#pragma once

#include <spawn.h>

namespace celunova {

class ChildSignals {
 public:
  ChildSignals();
  ~ChildSignals();
  ChildSignals(const ChildSignals&) = delete;
  ChildSignals& operator=(const ChildSignals&) = delete;

  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace celunova
