// SPDX-License-Identifier: GPL-3.0-or-later
// Starts programs for openLink with posix_spawn: never through a shell, the
// argument passed as one argv entry, standard input, output and error on
// /dev/null (the opened program must neither read the program's keys nor
// write over its screen). Finished children are reaped on the next launch so
// none stays a zombie for long.
#pragma once

#include <sys/types.h>

#include <vector>

#include "speech/speech_platform.h"

namespace celunova {

class SpawnLauncher final : public ProgramLauncher {
 public:
  LaunchResult launch(const std::string& program, const std::string& argument,
                      const std::string& folder) override;

 private:
  void reap();
  std::vector<pid_t> children_;
};

}  // namespace celunova
