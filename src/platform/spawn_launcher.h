// SPDX-License-Identifier: GPL-3.0-or-later
// Starts programs for openLink with posix_spawn: never through a shell, the
// argument passed as one argv entry. Finished children are reaped on the
// next launch so none stays a zombie for long.
#pragma once

#include <sys/types.h>

#include <vector>

#include "speech/speech_platform.h"

namespace celunova {

class SpawnLauncher final : public ProgramLauncher {
 public:
  void launch(const std::string& program, const std::string& argument,
              const std::string& folder) override;

 private:
  void reap();
  std::vector<pid_t> children_;
};

}  // namespace celunova
