// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ssip_reader.h"

#include "text/char_classes.h"

namespace celunova {
namespace {

// A server line is never this long; more means the peer is not speaking SSIP.
constexpr size_t kLongestLine = 64 * 1024;

}  // namespace

bool SsipReader::feed(std::string_view bytes) {
  partial_ += bytes;
  size_t start = 0;
  for (size_t end; (end = partial_.find("\r\n", start)) != std::string::npos; start = end + 2) {
    if (!takeLine(std::string_view(partial_).substr(start, end - start))) return false;
  }
  partial_.erase(0, start);
  return partial_.size() <= kLongestLine;
}

bool SsipReader::takeLine(std::string_view line) {
  if (line.size() < 4 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2]) ||
      (line[3] != '-' && line[3] != ' ')) {
    return false;
  }
  const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  // An event may come between the lines of a long reply.
  SsipReply& building = code >= 700 && code < 800 ? event_ : reply_;
  if (!building.lines.empty() && code != building.code) return false;
  building.code = code;
  if (line[3] == '-') {
    building.lines.emplace_back(line.substr(4));
    return true;
  }
  building.text = std::string(line.substr(4));
  replies_.push_back(std::move(building));
  building = SsipReply{};
  return true;
}

SsipReply SsipReader::takeReply() {
  SsipReply reply = std::move(replies_.front());
  replies_.pop_front();
  return reply;
}

}  // namespace celunova
