// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spawn_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/child_signals.h"
#include "text/cp1252.h"

// Starts a program and reports at once whether it could be started, without waiting for it to end.
// A launch first drops children that have finished, then spawns, and keeps the new pid so that a
// later launch can collect it.
extern char** environ;

namespace celunova {

void SpawnLauncher::reap() {
  // waitpid gives 0 while a child still runs, so a finished one, or one that cannot be waited for,
  // leaves the list.
  std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

LaunchResult SpawnLauncher::launch(const std::string& program, const std::string& argument,
                                   const std::string& folder) {
  reap();
  std::string file = cp1252ToUtf8(program);
  std::string arg = cp1252ToUtf8(argument);
  // argv points into file and arg, so both must stay alive and unchanged until the spawn.
  std::vector<char*> argv{file.data()};
  if (!arg.empty()) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const ChildSignals signals;
  const int error =
      posix_spawnp(&pid, file.c_str(), &actions, signals.attributes(), argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error == 0) {
    children_.push_back(pid);
    return LaunchResult::kStarted;
  }
  // posix_spawnp returns the error number itself; errno is not consulted.
  return error == ENOENT ? LaunchResult::kProgramMissing : LaunchResult::kFailed;
}

}  // namespace celunova
