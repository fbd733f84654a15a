// SPDX-License-Identifier: GPL-3.0-or-later
// The argument vector posix_spawn takes, over strings the caller keeps alive.
#pragma once

#include <string>
#include <vector>

namespace celunova {

inline std::vector<char*> argvOf(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace celunova
