// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/brlapi_probe.h"

#include <arpa/inet.h>
#include <brlapi.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace celunova {
namespace {

// Finds out whether a server speaks at a host by opening a non-blocking socket and waiting for the
// first bytes to arrive. openSocket splits the host into name and number and picks a local socket
// for an empty name, IPv4 TCP otherwise; brlapiServerAnswers then owns the descriptor and closes
// it whatever the outcome. A number must fill its whole text and lie between 0 and 999, so "12x"
// is refused.
bool parseNumber(const std::string& text, int& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out < 1000;
}

// Connected, or connecting, socket for the host; -1 when there is none.
int openSocket(const std::string& host) {
  // Without a colon the number stays 0; "localhost:2" gives port 4101 + 2 = 4103, and a colon with
  // nothing after it is refused.
  const size_t colon = host.rfind(':');
  const std::string name = colon == std::string::npos ? host : host.substr(0, colon);
  int number = 0;
  if (colon != std::string::npos && !parseNumber(host.substr(colon + 1), number)) return -1;
  if (name.empty()) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = std::string(BRLAPI_SOCKETPATH) + "/" + std::to_string(number);
    // A path of exactly the array's size is refused too, as the copy below includes the closing
    // null.
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS && errno != EAGAIN) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(BRLAPI_SOCKETPORTNUM + number));
  const std::string numeric = name == "localhost" ? "127.0.0.1" : name;
  if (::inet_pton(AF_INET, numeric.c_str(), &address.sin_addr) != 1) return -1;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A connection still in progress is not a failure: the caller's poll covers both connecting and
  // the first packet with one deadline.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool brlapiServerAnswers(const std::string& host, int timeoutMs) {
  const int fd = openSocket(host);
  if (fd < 0) return false;
  // The server speaks first (its protocol version), once the connection stands.
  pollfd p{fd, POLLIN, 0};
  // poll gives 0 at the deadline and -1 on an error, and both mean no answer. The bytes are left
  // unread, since only their arrival counts.
  const bool answered = ::poll(&p, 1, timeoutMs) == 1 && (p.revents & POLLIN) != 0;
  ::close(fd);
  return answered;
}

}  // namespace celunova
