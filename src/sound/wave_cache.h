// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded files read once and kept in memory: letter sounds and prompts are
// played again and again, and a key's answer must not wait for the disk.
// A file found missing stays missing for the rest of the run.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace celunova {

class WaveCache {
 public:
  // The whole file, or nullptr when it cannot be read. Files over 16 MB are
  // refused: nothing the suite plays comes near that.
  const std::vector<uint8_t>* load(const std::string& path);

 private:
  std::map<std::string, std::optional<std::vector<uint8_t>>, std::less<>> files_;
};

}  // namespace celunova
