// SPDX-License-Identifier: GPL-3.0-or-later
// A real brltty of the test's own with its virtual braille display (driver
// vr), and a client of that display: what a BrlAPI client writes comes out
// as `Visual "<text>"` and `Braille "<dots>|..."` lines. The BrlAPI socket
// gets a number of its own, so parallel tests never meet, and nothing
// touches the user's brltty. Every wait has a deadline.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <brlapi.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/brlapi_probe.h"
#include "platform/ssip_test_support.h"

namespace celunova::testing {

class PrivateBrltty {
 public:
  explicit PrivateBrltty(int cells = 40) : folder_(privateFolder("brltty")), cells_(cells) {
    number_ = 100 + static_cast<int>(::getpid() % 800);
    while (std::filesystem::exists(brlapiSocket()))
      ++number_;
    start();
  }
  ~PrivateBrltty() {
    stop();
    std::filesystem::remove_all(folder_);
  }
  PrivateBrltty(const PrivateBrltty&) = delete;
  PrivateBrltty& operator=(const PrivateBrltty&) = delete;

  // BRLAPI_HOST for clients.
  std::string host() const { return ":" + std::to_string(number_); }
  bool running() const { return display_ >= 0; }

  void start() {
    const std::string vr = folder_ + "/vr.sock";
    std::vector<std::string> args{
        "brltty", "-n",   "-e",           "-q", "-f", "/dev/null", "-b",
        "vr",     "-d",   "server:" + vr, "-x", "no", "-A",        "auth=none,host=" + host(),
        "-W",     folder_};
    const std::vector<char*> argv = argvOf(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = folder_ + "/output.txt";
    posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawnp(&pid_, "brltty", &actions, &attributes, argv.data(), environ) != 0) pid_ = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) return;
    // The display driver's socket comes first, BrlAPI's once a display is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (display_ < 0 && std::chrono::steady_clock::now() < deadline) {
      if (std::filesystem::exists(vr)) display_ = connectDisplay(vr);
      if (display_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    while (display_ >= 0 && !brlapiServerAnswers(host(), 100) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // Ends it as a dying service goes: the sockets close under the clients.
  void stop() {
    if (display_ >= 0) ::close(display_);
    display_ = -1;
    if (pid_ <= 0) return;
    endProcessGroup(pid_);
    pid_ = 0;
    std::filesystem::remove(brlapiSocket());
  }

  struct Shown {
    std::string visual;  // the cells' text as brltty shows it (UTF-8)
    std::string dots;    // "1|134|78|..."
  };
  // Reads the display until a shown text satisfies `wanted`; the last one
  // shown when the deadline passes otherwise.
  Shown waitFor(const std::function<bool(const Shown&)>& wanted, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (display_ >= 0) {
      for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        take(pending_.substr(0, end));
        pending_.erase(0, end + 1);
        if (!last_.dots.empty() && wanted(last_)) return last_;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      pollfd p{display_, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) != 1) break;
      char buffer[4096];
      const ssize_t n = ::read(display_, buffer, sizeof buffer);
      if (n <= 0) break;
      pending_.append(buffer, static_cast<size_t>(n));
    }
    return last_;
  }
  Shown waitForVisual(const std::string& prefix, int timeoutMs = 5000) {
    return waitFor([&](const Shown& s) { return s.visual.rfind(prefix, 0) == 0; }, timeoutMs);
  }

 private:
  std::string brlapiSocket() const {
    return std::string(BRLAPI_SOCKETPATH) + "/" + std::to_string(number_);
  }

  int connectDisplay(const std::string& path) const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      if (fd >= 0) ::close(fd);
      return -1;
    }
    const std::string hello = "cells " + std::to_string(cells_) + "\n";
    if (::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(hello.size())) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  // `Visual "..."` then `Braille "..."`: a shown text is complete with its dots.
  void take(const std::string& line) {
    const auto quoted = [&](size_t from) {
      const size_t open = line.find('"', from);
      const size_t close = line.rfind('"');
      return open == std::string::npos || close <= open ? std::string()
                                                        : line.substr(open + 1, close - open - 1);
    };
    if (line.rfind("Visual ", 0) == 0) {
      next_ = quoted(0);
    } else if (line.rfind("Braille ", 0) == 0) {
      last_ = {next_, quoted(0)};
    }
  }

  std::string folder_;
  int cells_;
  int number_ = 0;
  pid_t pid_ = 0;
  int display_ = -1;
  std::string pending_;
  std::string next_;
  Shown last_;
};

}  // namespace celunova::testing
