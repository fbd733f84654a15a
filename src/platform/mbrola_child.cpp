// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mbrola_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/child_signals.h"

extern char** environ;

namespace celunova {
namespace {

constexpr size_t kReadBlock = 65536;
constexpr size_t kLongestMessage = 300;
constexpr int kEndingMs = 500;

// Resetting the descriptor to -1 makes a second close do nothing, so stop() and closeAll() may
// overlap freely.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void nonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

std::string describe(int status) {
  if (WIFSIGNALED(status)) return "mbrola was killed by signal " + std::to_string(WTERMSIG(status));
  return "mbrola ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

MbrolaChild::~MbrolaChild() {
  stop(0);
}

bool MbrolaChild::start(const std::string& program, const std::vector<std::string>& arguments,
                        std::string& error) {
  // One object holds one program: an earlier one is ended first, and its unsent input and untaken
  // output are dropped.
  stop(0);
  int in[2], out[2], err[2];
  // Index 0 stays with this process, index 1 becomes the program's standard input.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) {
    error = std::string("mbrola: no socket: ") + std::strerror(errno);
    return false;
  }
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    error = std::string("mbrola: no pipe: ") + std::strerror(errno);
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 lack the close-on-exec flag, so the program keeps 0, 1 and 2 while the
  // original descriptors close by themselves.
  posix_spawn_file_actions_adddup2(&actions, in[1], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // The program's reset signal and its pipes work as on its own, whatever
  // this process ignores or blocks.
  const ChildSignals signals;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  // The spawn call returns the error number itself and does not report through errno.
  const int failed =
      ::posix_spawnp(&pid_, program.c_str(), &actions, signals.attributes(), argv.data(), environ);
  // The program's ends are closed here as well: while this process held a write end, reading would
  // never see end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[1]);
  ::close(out[1]);
  ::close(err[1]);
  if (failed) {
    // pid_ may hold anything after a failed spawn; zero keeps running() false.
    pid_ = 0;
    ::close(in[0]);
    ::close(out[0]);
    ::close(err[0]);
    error = "mbrola: cannot start " + program + ": " + std::strerror(failed);
    return false;
  }
  input_fd_ = in[0];
  output_fd_ = out[0];
  error_fd_ = err[0];
  // readFrom() reads until nothing is left, which would hang on a blocking descriptor.
  for (const int fd : {input_fd_, output_fd_, error_fd_})
    nonBlocking(fd);
  ended_.clear();
  message_.clear();
  errorText_.clear();
  return true;
}

// Empties one pipe. True means it is still open with nothing more to read for now; false means it
// is closed, and fd is then -1.
bool MbrolaChild::readFrom(int& fd, bool samples) {
  uint8_t block[kReadBlock];
  while (fd >= 0) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n > 0) {
      if (samples) {
        output_.insert(output_.end(), block, block + n);
        continue;
      }
      errorText_.append(reinterpret_cast<const char*>(block), static_cast<size_t>(n));
      // Keeps the last line that is not empty and leaves an unfinished one for the next read:
      // "ab\ncd" sets message_ to "ab" and leaves "cd".
      for (size_t end; (end = errorText_.find('\n')) != std::string::npos;) {
        if (end > 0) message_ = errorText_.substr(0, std::min(end, kLongestMessage));
        errorText_.erase(0, end + 1);
      }
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    closeFd(fd);  // end of file: the program closed it, or ended
    return false;
  }
  return false;
}

bool MbrolaChild::writeInput() {
  while (!input_.empty()) {
    const ssize_t n = ::send(input_fd_, input_.data(), input_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      // The socket may take only part of the text; the rest stays queued in order.
      input_.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    return false;  // the program no longer reads
  }
  return true;
}

bool MbrolaChild::pump(int waitMs) {
  if (!running()) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  const size_t before = output_.size();
  while (true) {
    // poll skips negative descriptors. The input is watched only while text is waiting, because a
    // writable socket would otherwise end every wait at once.
    pollfd fds[3] = {{output_fd_, POLLIN, 0},
                     {error_fd_, POLLIN, 0},
                     {input_.empty() ? -1 : input_fd_, POLLOUT, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    // A negative timeout would wait without limit, so a passed deadline is raised to 0.
    const int ready = ::poll(fds, 3, static_cast<int>(std::max<long>(0, left)));
    if (ready < 0 && errno != EINTR) {
      ended_ = std::string("mbrola: poll failed: ") + std::strerror(errno);
      return false;
    }
    const bool outputOpen = readFrom(output_fd_, true);
    // Read before the program is reaped, so that its last message can go into ended_.
    readFrom(error_fd_, false);
    if (!writeInput() || !outputOpen) {
      reapWithin(kEndingMs);
      return false;
    }
    // With waitMs 0 the first round already returns here, after moving what was ready.
    if (output_.size() > before || left <= 0) return true;
  }
}

bool MbrolaChild::reaped() {
  int status = 0;
  // The check on pid_ matters: waitpid with 0 would wait for any child in the process group.
  // WNOHANG gives 0 while the program still runs.
  if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) != pid_) return false;
  ended_ = describe(status) + (message_.empty() ? "" : ": " + message_);
  pid_ = 0;
  // Only the descriptors go; samples already in output_ stay available to the caller.
  closeAll();
  return true;
}

// A program that closed its pipes is ending; one that does not end in time
// is ended here, so that nothing waits on it.
void MbrolaChild::reapWithin(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (pid_ > 0 && !reaped()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = 0;
      ended_ =
          "mbrola closed its pipes and was stopped" + (message_.empty() ? "" : ": " + message_);
      closeAll();
      return;
    }
    ::usleep(1000);
  }
}

void MbrolaChild::signal(int number) {
  // Signalling pid 0 would reach this process's whole group.
  if (pid_ > 0) ::kill(pid_, number);
}

void MbrolaChild::stop(int graceMs) {
  // End of input comes first, as the cue for the program to finish within the grace time. With a
  // grace of 0 it is checked once and then killed.
  closeFd(input_fd_);
  reapWithin(graceMs);
  closeAll();
  input_.clear();
  output_.clear();
}

void MbrolaChild::closeAll() {
  closeFd(input_fd_);
  closeFd(output_fd_);
  closeFd(error_fd_);
}

}  // namespace celunova
