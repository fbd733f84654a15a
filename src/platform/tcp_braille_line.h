// SPDX-License-Identifier: GPL-3.0-or-later
// The braille line to a braille server on this machine over TCP: each row as
// its 80 characters followed by CR LF, nothing read back. The server is the
// one listening on [BRAILLE] PORTA of 127.0.0.1; without that key nothing is
// connected (on Linux the protocol's old port 80 belongs to web servers).
// One connection is tried, at the first row; errors afterwards are ignored.
#pragma once

#include <string_view>

#include "console/braille_line.h"

namespace celunova {

class Settings;

class TcpBrailleLine final : public BrailleLine {
 public:
  explicit TcpBrailleLine(Settings& settings) : settings_(settings) {}
  ~TcpBrailleLine() override;
  TcpBrailleLine(const TcpBrailleLine&) = delete;
  TcpBrailleLine& operator=(const TcpBrailleLine&) = delete;

  bool showLine(std::string_view text, int cursorColumn) override;
  void poll() override {}

 private:
  void connect();

  Settings& settings_;
  bool tried_ = false;
  int fd_ = -1;
};

}  // namespace celunova
