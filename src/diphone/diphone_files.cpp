// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_files.h"

#include <fstream>
#include <sstream>

namespace celunova {

// Reads in binary mode, so line ends and zero bytes arrive unchanged; an empty file gives an empty
// string, not nullopt.
std::optional<std::string> readDiphoneFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

}  // namespace celunova
