// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wave_cache.h"

#include <cstdio>

namespace celunova {
namespace {

// Reads each path from disk on its first request and answers later ones from the map, failures
// included.
constexpr long kLargestFile = 16L << 20;

std::optional<std::vector<uint8_t>> readWhole(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size >= 0 && size <= kLargestFile && std::fseek(f, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<size_t>(size));
      // Cut to the count really read, so that a short read leaves no zero padding.
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
      std::fclose(f);
      return bytes;
    }
  }
  std::fclose(f);
  return std::nullopt;
}

}  // namespace

const std::vector<uint8_t>* WaveCache::load(const std::string& path) {
  auto it = files_.find(path);
  if (it == files_.end()) it = files_.emplace(path, readWhole(path)).first;
  // Adding other paths leaves this pointer valid, since map nodes do not move.
  return it->second ? &*it->second : nullptr;
}

}  // namespace celunova
