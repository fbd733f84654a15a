// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tcp_braille_line.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings.h"

namespace celunova {
namespace {

// A braille server on an ephemeral port of 127.0.0.1.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves port 0, which lets the kernel pick a free port; getsockname()
    // reads the number back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 1);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    if (client_ >= 0) ::close(client_);
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }
  // Leaves a port number on which this object no longer listens. With fd_ at -1 the destructor
  // does not close the descriptor again.
  void close() {
    ::close(fd_);
    fd_ = -1;
  }
  // What the client sent, up to `size` bytes, within a deadline.
  std::string received(size_t size) {
    pollfd p{fd_, POLLIN, 0};
    // The client's connection waits in the listen backlog, so it can connect and send before
    // accept() runs in the same thread.
    if (client_ < 0 && ::poll(&p, 1, 5000) == 1) client_ = ::accept(fd_, nullptr, nullptr);
    std::string got;
    // TCP may deliver the rows in pieces of any size, so reading goes on until enough has arrived,
    // 5 seconds pass without data, or the peer closes.
    while (client_ >= 0 && got.size() < size) {
      pollfd c{client_, POLLIN, 0};
      char buffer[512];
      if (::poll(&c, 1, 5000) != 1) break;
      const ssize_t n = ::read(client_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

 private:
  int fd_ = -1;
  int client_ = -1;
  int port_ = 0;
};

class TcpBrailleLineTest : public ::testing::Test {
 protected:
  ~TcpBrailleLineTest() override { std::filesystem::remove(path_); }
  Settings& settingsWith(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // Settings is built on it.
    std::ofstream(path_) << text;
    // Replaces the previous object: a reference returned by an earlier call is no longer valid.
    settings_ = std::make_unique<Settings>(settingsLocationForFile(path_));
    return *settings_;
  }
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("tcp_braille_" + std::to_string(::getpid()) + ".ini"))
                          .string();
  std::unique_ptr<Settings> settings_;
};

TEST_F(TcpBrailleLineTest, RowsGoToTheConfiguredPortWithCrLf) {
  Listener server;
  TcpBrailleLine line(settingsWith("[BRAILLE]\nPORTA=" + std::to_string(server.port()) + "\n"));
  const std::string first(80, 'a'), second = "Ol\xE1" + std::string(77, ' ');
  EXPECT_TRUE(line.showLine(first, 3));
  EXPECT_TRUE(line.showLine(second, -1));
  // Two rows of 80 bytes with CR LF make 2 * 82 = 164 bytes; the 0xE1 must arrive unconverted.
  EXPECT_EQ(server.received(164), first + "\r\n" + second + "\r\n");
}

TEST_F(TcpBrailleLineTest, NothingWithoutAPortOrAServer) {
  Listener gone;
  gone.close();
  const std::string cases[] = {
      "",
      "[BRAILLE]\nPORTA=0\n",
      "[BRAILLE]\nPORTA=abc\n",
      "[BRAILLE]\nPORTA=70000\n",
      "[BRAILLE]\nPORTA=" + std::to_string(gone.port()) + "\n",
  };
  for (const std::string& ini : cases) {
    TcpBrailleLine line(settingsWith(ini));
    EXPECT_FALSE(line.showLine(std::string(80, ' '), 0)) << ini;
    // The second call finds tried_ already set and must report failure as well.
    EXPECT_FALSE(line.showLine(std::string(80, ' '), 0)) << ini;
  }
}

}  // namespace
}  // namespace celunova
