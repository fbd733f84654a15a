// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spawn_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "text/cp1252.h"

extern char** environ;

namespace celunova {

void SpawnLauncher::reap() {
  std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

void SpawnLauncher::launch(const std::string& program, const std::string& argument,
                           const std::string& folder) {
  reap();
  std::string file = cp1252ToUtf8(program);
  std::string arg = cp1252ToUtf8(argument);
  std::vector<char*> argv{file.data()};
  if (!arg.empty()) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  if (posix_spawnp(&pid, file.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    children_.push_back(pid);
  }
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace celunova
