// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tcp_braille_line.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "settings/settings.h"

namespace celunova {
namespace {

// Sends rows over a non-blocking loopback socket that is opened at the first row. showLine() calls
// connect() once: tried_ is set before anything can fail, and fd_ stays at -1 unless the
// connection succeeded, so later rows only test fd_.
constexpr int kConnectMs = 200;

}  // namespace

TcpBrailleLine::~TcpBrailleLine() {
  if (fd_ >= 0) ::close(fd_);
}

void TcpBrailleLine::connect() {
  tried_ = true;
  const int port = settingNumber(settings_.readSetting("BRAILLE", "PORTA"), 0);
  if (port < 1 || port > 65535) return;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int error = 0;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    pollfd p{fd, POLLOUT, 0};
    socklen_t size = sizeof error;
    // A non-blocking connect() that is under way reports EINPROGRESS. The socket becoming writable
    // only says that the attempt has ended, so SO_ERROR tells whether it succeeded. A timeout
    // makes poll() return 0 and counts as failure.
    if (errno != EINPROGRESS || ::poll(&p, 1, kConnectMs) != 1 ||
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
      error = -1;
    }
  }
  if (error != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

bool TcpBrailleLine::showLine(std::string_view text, int) {
  if (!tried_) connect();
  if (fd_ < 0) return false;
  std::string line(text);
  line += "\r\n";
  // No reply is read and a failed send is not retried: the server may be gone.
  ::send(fd_, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  return true;
}

}  // namespace celunova
