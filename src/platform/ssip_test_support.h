// SPDX-License-Identifier: GPL-3.0-or-later
// Peers for the speech-dispatcher tests, each in a private folder of its
// own so that no test touches the user's session or another test: a small
// fake SSIP server on a thread of the test (for the failure paths), a real
// speech-dispatcher started by the test with a silent sound output, and a
// scope that sets environment variables and puts them back.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/argv.h"
#include "platform/ssip_connection.h"

extern char** environ;

namespace celunova::testing {

inline std::string privateFolder(const std::string& name) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("celunova-" + name + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// Sets (or, with nullopt, removes) environment variables until it ends.
class EnvScope {
 public:
  EnvScope(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  ~EnvScope() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A scripted SSIP server: answers the commands our client sends, lists the
// modules and voices it is given, and speaks in no time unless told how to
// misbehave. Every line it receives is kept (data lines too).
class FakeSsipServer {
 public:
  enum class Speech : uint8_t {
    Ends,      // BEGIN and END at once
    GoesOn,    // BEGIN; END never, CANCELED on CANCEL
    DiesOnce,  // BEGIN, then the connection closes (the first time only)
  };
  struct Script {
    std::vector<std::string> modules{"espeak-ng"};
    std::map<std::string, std::vector<std::string>> voices{
        {"espeak-ng",
         {"English\ten\tnone", "Portuguese (Brazil)\tpt-BR\tnone",
          "Portuguese (Portugal)\tpt\tnone", "Portuguese (Brazil)+Adam\tpt-BR\tAdam"}}};
    Speech speech = Speech::Ends;
    bool closesAfterHello = false;
  };

  // On `socketPath` when one is given, else in a private folder.
  explicit FakeSsipServer(Script script, const std::string& socketPath = "")
      : script_(std::move(script)),
        folder_(privateFolder("ssip")),
        path_(socketPath.empty() ? folder_ + "/fake.sock" : socketPath) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener_, 4);
    if (::pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
    thread_ = std::thread([this] { serve(); });
  }
  ~FakeSsipServer() {
    const bool told = ::write(stop_[1], "x", 1) == 1;
    if (told) thread_.join();
    ::close(listener_);
    ::close(stop_[0]);
    ::close(stop_[1]);
    std::filesystem::remove(path_);
    std::filesystem::remove_all(folder_);
  }
  FakeSsipServer(const FakeSsipServer&) = delete;
  FakeSsipServer& operator=(const FakeSsipServer&) = delete;

  const std::string& socketPath() const { return path_; }
  std::vector<std::string> received() {
    const std::lock_guard lock(mutex_);
    return received_;
  }
  int connections() {
    const std::lock_guard lock(mutex_);
    return connections_;
  }

 private:
  // False when the server is stopping.
  bool waitFor(int fd) {
    pollfd p[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    return ::poll(p, 2, -1) > 0 && !(p[1].revents & POLLIN);
  }
  void serve() {
    while (waitFor(listener_)) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      {
        const std::lock_guard lock(mutex_);
        ++connections_;
      }
      talk(client);
      ::close(client);
    }
  }
  void reply(int client, const std::string& text) {
    ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
  }
  static std::string event(int code, int id, const char* what) {
    const std::string c = std::to_string(code), i = std::to_string(id);
    return c + "-" + i + "\r\n" + c + "-1\r\n" + c + " " + what + "\r\n";
  }
  static std::string list(int code, const std::vector<std::string>& items, const char* end) {
    std::string text;
    for (const std::string& item : items)
      text += std::to_string(code) + "-" + item + "\r\n";
    return text + std::to_string(code) + " " + end + "\r\n";
  }
  // Serves one connection until it closes; false closes it from here.
  void talk(int client) {
    std::string buffer, module;
    bool inData = false, going = false;
    for (;;) {
      size_t end;
      while ((end = buffer.find("\r\n")) == std::string::npos) {
        char chunk[4096];
        if (!waitFor(client)) return;
        const ssize_t got = ::recv(client, chunk, sizeof(chunk), 0);
        if (got <= 0) return;
        buffer.append(chunk, static_cast<size_t>(got));
      }
      const std::string line = buffer.substr(0, end);
      buffer.erase(0, end + 2);
      {
        const std::lock_guard lock(mutex_);
        received_.push_back(inData ? "data " + line : line);
      }
      if (inData) {
        if (line != ".") continue;
        inData = false;
        const int id = ++messages_;
        reply(client, "225-" + std::to_string(id) + "\r\n225 OK MESSAGE QUEUED\r\n" +
                          event(701, id, "BEGIN"));
        if (script_.speech == Speech::DiesOnce && !died_) {
          died_ = true;
          return;
        }
        going = script_.speech == Speech::GoesOn;
        if (!going) reply(client, event(702, id, "END"));
      } else if (line.starts_with("SET self CLIENT_NAME")) {
        if (script_.closesAfterHello) return;
        reply(client, "208 OK CLIENT NAME SET\r\n");
      } else if (line.starts_with("SET self NOTIFICATION")) {
        reply(client, "220 OK NOTIFICATION SET\r\n");
      } else if (line == "LIST OUTPUT_MODULES") {
        reply(client, list(250, script_.modules, "OK MODULE LIST SENT"));
      } else if (line.starts_with("SET self OUTPUT_MODULE ")) {
        module = line.substr(23);
        reply(client, "216 OK OUTPUT MODULE SET\r\n");
      } else if (line == "LIST SYNTHESIS_VOICES") {
        reply(client, list(249, script_.voices[module], "OK VOICE LIST SENT"));
      } else if (line == "SPEAK") {
        inData = true;
        reply(client, "230 OK RECEIVING DATA\r\n");
      } else if (line == "CANCEL self") {
        reply(client, "213 OK CANCELED\r\n");
        if (going) reply(client, event(703, messages_, "CANCELED"));
        going = false;
      } else if (line == "QUIT") {
        reply(client, "231 HAPPY HACKING\r\n");
        return;
      } else {
        reply(client, "200 OK\r\n");
      }
    }
  }

  Script script_;
  std::string folder_, path_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> received_;
  int connections_ = 0;
  int messages_ = 0;
  bool died_ = false;
};

// The processes whose command line names `text` (a private folder), this one aside.
inline std::vector<pid_t> processesNaming(const std::string& text) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    const std::string line{std::istreambuf_iterator<char>(in), {}};
    const pid_t pid = std::stoi(name);
    if (pid != ::getpid() && line.find(text) != std::string::npos) found.push_back(pid);
  }
  return found;
}

// Ends the daemons a test did not start itself (a speech-dispatcher that
// started on its own, and its output modules, which live outside its process
// group) by the private folder their command lines name: SIGTERM, then
// SIGKILL for those still there after `grace`. True when none is left.
inline bool endProcessesNaming(const std::string& text, std::chrono::milliseconds grace) {
  for (const pid_t pid : processesNaming(text))
    ::kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  while (!processesNaming(text).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  for (const pid_t pid : processesNaming(text))
    ::kill(pid, SIGKILL);
  const auto killed = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!processesNaming(text).empty() && std::chrono::steady_clock::now() < killed)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return processesNaming(text).empty();
}

// The settings of a private speech-dispatcher: the espeak-ng module, Brazilian
// Portuguese, sound into ALSA's null device; `logDir` gets its logs.
inline void writeSpeechdConfig(const std::string& folder, const std::string& logDir) {
  std::filesystem::create_directories(folder + "/modules");
  std::filesystem::create_directories(logDir);
  std::filesystem::copy_file("/etc/speech-dispatcher/modules/espeak-ng.conf",
                             folder + "/modules/espeak-ng.conf",
                             std::filesystem::copy_options::overwrite_existing);
  std::ofstream(folder + "/speechd.conf")
      << "LogLevel 5\nLogDir \"" << logDir << "\"\n"
      << "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
      << "DefaultModule espeak-ng\nDefaultLanguage \"pt-BR\"\n"
      << "AudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\n";
}

// A real speech-dispatcher of the test's own, on a socket in a private folder.
class PrivateSpeechd {
 public:
  PrivateSpeechd() : folder_(privateFolder("speechd")) {
    writeSpeechdConfig(folder_ + "/conf", folder_ + "/log");
    start();
  }
  ~PrivateSpeechd() {
    stop();
    std::filesystem::remove_all(folder_);
  }
  PrivateSpeechd(const PrivateSpeechd&) = delete;
  PrivateSpeechd& operator=(const PrivateSpeechd&) = delete;

  // Starts it again on the same socket after stop().
  void start() {
    std::vector<std::string> args{"speech-dispatcher",
                                  "-s",
                                  "-t",
                                  "0",
                                  "-C",
                                  folder_ + "/conf",
                                  "-S",
                                  socketPath(),
                                  "-P",
                                  folder_ + "/pid",
                                  "-L",
                                  folder_ + "/log"};
    const std::vector<char*> argv = argvOf(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = folder_ + "/output.txt";
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // A group of its own, so that its output modules end with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawnp(&pid_, "speech-dispatcher", &actions, &attributes, argv.data(), environ) !=
        0) {
      pid_ = 0;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    waitUntilListening();
  }
  // Ends it the way a dying service goes: the socket closes under its clients.
  // A server that does not end on SIGTERM in time (one stuck closing its
  // sound device) is killed with its modules, so no test waits on it.
  void stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(-pid_, SIGKILL);
    pid_ = 0;
    std::filesystem::remove(socketPath());
  }
  bool running() const { return pid_ > 0 && std::filesystem::exists(socketPath()); }
  std::string socketPath() const { return folder_ + "/speechd.sock"; }
  std::string address() const { return "unix_socket:" + socketPath(); }
  // Its main log, where every text it was handed shows up.
  std::string log() const {
    std::ifstream in(folder_ + "/log/speech-dispatcher.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  // The socket's file appears before the server listens on it: wait for an answer.
  void waitUntilListening() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    SsipConnection probe;
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline &&
           !(probe.connect(socketPath()) && probe.command("LIST OUTPUT_MODULES", 2000))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::string folder_;
  pid_t pid_ = 0;
};

}  // namespace celunova::testing
