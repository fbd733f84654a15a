// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speechd_place.h"

#include "platform/argv.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/child_signals.h"

// Works out which socket speech-dispatcher should be on, and can start a server there.
// speechdPlace decides from plain values, so speechdPlaceFromEnvironment just reads the variables
// and passes them on. startSpeechd runs the server command and polls until it exits or the time
// limit passes.
extern char** environ;

namespace celunova {
namespace {

constexpr std::string_view kUnixSocket = "unix_socket";
constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kStartPoll = std::chrono::milliseconds(5);

// A variable set to an empty string counts as unset, so the next choice is tried.
bool given(const char* value) {
  return value && *value;
}

// A runtime folder of /run/user/1000 gives /run/user/1000/speech-dispatcher/speechd.sock; with
// nothing but a home of /home/u it is /home/u/.cache/speech-dispatcher/speechd.sock.
std::string defaultSocket(const char* runtimeDir, const char* cacheHome, const char* home) {
  std::string folder;
  if (given(runtimeDir)) {
    folder = runtimeDir;
  } else if (given(cacheHome)) {
    folder = cacheHome;
  } else {
    folder = std::string(given(home) ? home : "") + "/.cache";
  }
  return folder + "/speech-dispatcher/speechd.sock";
}

}  // namespace

SpeechdPlace speechdPlace(const char* address, const char* runtimeDir, const char* cacheHome,
                          const char* home) {
  if (!given(address)) return {defaultSocket(runtimeDir, cacheHome, home), false};
  const std::string_view value(address);
  if (value == kUnixSocket) return {defaultSocket(runtimeDir, cacheHome, home), true};
  // At least one character must follow the colon: unix_socket:/tmp/s gives /tmp/s, while
  // unix_socket: alone falls through to the empty path below.
  if (value.starts_with(kUnixSocket) && value.size() > kUnixSocket.size() + 1 &&
      value[kUnixSocket.size()] == ':') {
    return {std::string(value.substr(kUnixSocket.size() + 1)), true};
  }
  return {"", true};
}

SpeechdPlace speechdPlaceFromEnvironment() {
  return speechdPlace(std::getenv("SPEECHD_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"),
                      std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

bool startSpeechd(const std::string& socketPath) {
  std::string program = "speech-dispatcher";
  std::vector<std::string> args{program,       "--spawn",       "--communication-method",
                                "unix_socket", "--socket-path", socketPath};
  const std::vector<char*> argv = argvOf(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int fd : {0, 1, 2})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  pid_t pid = 0;
  const ChildSignals signals;
  const bool spawned = posix_spawnp(&pid, program.c_str(), &actions, signals.attributes(),
                                    argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return false;
  // It returns once the server it left behind is ready.
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  int status = 0;
  // WNOHANG keeps the wait from blocking: waitpid gives 0 while the command runs, so the deadline
  // is checked between the short sleeps.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kStartPoll);
  }
  // A nonzero exit code or death by a signal counts as not started.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace celunova
