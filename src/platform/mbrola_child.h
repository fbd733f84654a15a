// SPDX-License-Identifier: GPL-3.0-or-later
// One running `mbrola` program and its three pipes, without a shell: phone
// text goes to its standard input (a socket, so that writing to a program
// that died reports an error instead of raising SIGPIPE in ours), raw samples
// come from its standard output, messages from its standard error. Every
// call returns at once or within the time it is given; OS errors become a
// text here and nowhere else.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace celunova {

class MbrolaChild {
 public:
  MbrolaChild() = default;
  MbrolaChild(const MbrolaChild&) = delete;
  MbrolaChild& operator=(const MbrolaChild&) = delete;
  ~MbrolaChild();

  // `program` is looked up in PATH unless it has a slash.
  bool start(const std::string& program, const std::vector<std::string>& arguments,
             std::string& error);
  bool running() const { return pid_ > 0; }

  // Queues bytes for the program's input.
  void send(const std::string& bytes) { input_ += bytes; }
  bool inputPending() const { return !input_.empty(); }
  void dropInput() { input_.clear(); }

  // Moves bytes both ways for up to `waitMs` (0: only what is ready now),
  // returning when output arrived or the time is up. False once the program
  // has ended or its pipes failed; `ended()` then says how.
  bool pump(int waitMs);
  // Output bytes received so far and not yet taken.
  std::vector<uint8_t>& output() { return output_; }
  // The program's last line on standard error.
  const std::string& lastMessage() const { return message_; }
  std::string ended() const { return ended_; }

  void signal(int number);
  // Closes the input, gives the program `graceMs` to end, then kills it.
  void stop(int graceMs);

 private:
  bool readFrom(int& fd, bool samples);
  bool writeInput();
  bool reaped();
  void reapWithin(int ms);
  void closeAll();

  pid_t pid_ = 0;
  int input_fd_ = -1;
  int output_fd_ = -1;
  int error_fd_ = -1;
  std::string input_;
  std::vector<uint8_t> output_;
  std::string errorText_;  // standard error not yet split into lines
  std::string message_;
  std::string ended_;
};

}  // namespace celunova
