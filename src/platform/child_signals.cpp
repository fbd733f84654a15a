// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/child_signals.h"

#include <signal.h>

#include <initializer_list>

namespace celunova {

// Builds one set of spawn attributes in the constructor and frees it in the destructor, so the
// pointer from attributes() is good only while the object lives.
ChildSignals::ChildSignals() {
  posix_spawnattr_init(&attributes_);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (const int s : {SIGUSR1, SIGPIPE, SIGINT, SIGTERM, SIGHUP})
    sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attributes_, &none);
  posix_spawnattr_setsigdefault(&attributes_, &defaults);
  // Without these flags posix_spawn ignores the two sets stored above.
  posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

ChildSignals::~ChildSignals() {
  posix_spawnattr_destroy(&attributes_);
}

}  // namespace celunova
