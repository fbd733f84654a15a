// SPDX-License-Identifier: GPL-3.0-or-later
// The reply side of SSIP, speech-dispatcher's text protocol: bytes from the
// socket in, whole replies out. A reply is one or more CR LF lines that
// start with the same three-digit code; "NNN-text" lines go on, the
// "NNN text" line ends it. Codes 700..799 are events (BEGIN, END, ...)
// that arrive whenever the server sends them. Pure: no I/O.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace celunova {

struct SsipReply {
  int code = 0;
  std::vector<std::string> lines;  // the texts of the "NNN-" lines, in order
  std::string text;                // the text of the last line ("OK MESSAGE QUEUED")
  bool isEvent() const { return code >= 700 && code < 800; }
};

class SsipReader {
 public:
  // Takes bytes as they come; false when they break the protocol (the
  // connection is then of no further use).
  bool feed(std::string_view bytes);
  bool hasReply() const { return !replies_.empty(); }
  SsipReply takeReply();

 private:
  bool takeLine(std::string_view line);

  std::string partial_;
  SsipReply reply_, event_;  // being built
  std::deque<SsipReply> replies_;
};

}  // namespace celunova
