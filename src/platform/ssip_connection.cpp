// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ssip_connection.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace celunova {
namespace {

using Steady = std::chrono::steady_clock;

// Carries SSIP over a non-blocking unix socket, with poll() doing the waiting. Outgoing bytes pass
// through send(); incoming ones go through readOnce() into the reader, and sortReplies() then puts
// events in one queue and other replies in another, so an event is never taken for a command's
// answer. A command timeout or a broken stream ends in close(), which also empties the reader and
// both queues; connect() starts afresh.
int msLeft(Steady::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

bool SsipConnection::connect(const std::string& socketPath) {
  close();
  sockaddr_un address{};
  // A path that fills sun_path exactly is refused too, so the zeroed address keeps a NUL after it.
  if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  // Connecting while the socket still blocks avoids a half-made connection; O_NONBLOCK follows so
  // that a full or empty socket gives EAGAIN instead of stalling.
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::fcntl(fd_, F_SETFL, O_NONBLOCK) != 0) {
    close();
    return false;
  }
  return true;
}

void SsipConnection::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  reader_ = SsipReader{};
  replies_.clear();
  events_.clear();
}

bool SsipConnection::send(std::string_view bytes, int timeoutMs) {
  const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
  while (isOpen() && !bytes.empty()) {
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    pollfd p{fd_, POLLOUT, 0};
    // On EAGAIN poll() waits for room until the deadline. Giving up closes the connection, since
    // part of a line may already be out.
    if ((sent < 0 && errno != EAGAIN && errno != EINTR) || ::poll(&p, 1, msLeft(deadline)) <= 0) {
      close();
    }
  }
  return isOpen();
}

std::optional<SsipReply> SsipConnection::command(std::string_view line, int timeoutMs) {
  if (!send(std::string(line) + "\r\n", timeoutMs)) return std::nullopt;
  return awaitReply(timeoutMs);
}

std::optional<SsipReply> SsipConnection::awaitReply(int timeoutMs) {
  const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
  while (replies_.empty()) {
    const int left = msLeft(deadline);
    // Closing on timeout keeps a late reply from being taken as the answer to the next command.
    if (left == 0 || !isOpen()) {
      close();
      return std::nullopt;
    }
    readOnce(left);
  }
  SsipReply reply = std::move(replies_.front());
  replies_.pop_front();
  return reply;
}

bool SsipConnection::receive(int waitMs) {
  if (readOnce(waitMs)) {
    while (readOnce(0)) {
    }
  }
  return isOpen();
}

// One read of whatever is there, after waiting up to `waitMs` for it. False
// when nothing came (the connection may still be open) or it closed.
bool SsipConnection::readOnce(int waitMs) {
  if (!isOpen()) return false;
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, waitMs) <= 0) return false;
  std::array<char, 65536> buffer;
  const ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return false;
  // Zero bytes means the peer hung up; testing that first keeps a negative count out of the cast.
  if (got <= 0 || !reader_.feed(std::string_view(buffer.data(), static_cast<size_t>(got)))) {
    close();
    return false;
  }
  sortReplies();
  return true;
}

void SsipConnection::sortReplies() {
  while (reader_.hasReply()) {
    SsipReply reply = reader_.takeReply();
    (reply.isEvent() ? events_ : replies_).push_back(std::move(reply));
  }
}

std::optional<SsipReply> SsipConnection::takeEvent() {
  if (events_.empty()) return std::nullopt;
  SsipReply event = std::move(events_.front());
  events_.pop_front();
  return event;
}

}  // namespace celunova
