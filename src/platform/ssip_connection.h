// SPDX-License-Identifier: GPL-3.0-or-later
// One connection to speech-dispatcher over its unix socket, driven from the
// program's one thread with poll(): a command waits, for a bounded time, for
// its own reply; events (BEGIN, END, CANCELED) are kept until asked for. A
// peer that goes away is a closed connection, never a signal. The connection
// owns its socket.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ssip_reader.h"

namespace celunova {

class SsipConnection {
 public:
  SsipConnection() = default;
  ~SsipConnection() { close(); }
  SsipConnection(const SsipConnection&) = delete;
  SsipConnection& operator=(const SsipConnection&) = delete;

  bool connect(const std::string& socketPath);
  bool isOpen() const { return fd_ >= 0; }
  void close();

  // Sends one command line and waits up to `timeoutMs` for its reply. Nothing
  // when the connection broke or the server did not answer in time; the
  // connection is then closed.
  std::optional<SsipReply> command(std::string_view line, int timeoutMs);
  // Waits the same way for the reply to what was sent last.
  std::optional<SsipReply> awaitReply(int timeoutMs);
  // Sends bytes as they are (a SPEAK data block); false closes the connection.
  bool send(std::string_view bytes, int timeoutMs);
  // Takes in what has arrived, waiting up to `waitMs` for the first of it;
  // false when the connection is (now) closed.
  bool receive(int waitMs);
  std::optional<SsipReply> takeEvent();

 private:
  bool readOnce(int waitMs);
  void sortReplies();

  int fd_ = -1;
  SsipReader reader_;
  std::deque<SsipReply> replies_, events_;
};

}  // namespace celunova
