// SPDX-License-Identifier: GPL-3.0-or-later
// The --transcript file: one line for every sound event, in order ("speak
// <text>", "wav <file>", "tick", ...). Lines are UTF-8. Without a file every
// call is a no-op, so modules report unconditionally.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace celunova {

class Transcript {
 public:
  Transcript() = default;
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  bool open(const std::string& path);
  bool active() const { return file_ != nullptr; }
  // `text` is cp1252; an empty text writes the kind alone.
  void line(std::string_view kind, std::string_view text = {});
  void flush();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace celunova
