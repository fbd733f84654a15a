// SPDX-License-Identifier: GPL-3.0-or-later
// The diphone database: an index file of 15-byte records sorted by name
// (length byte, 8 name bytes, 16-bit sample count, 32-bit offset, little
// endian) and a sample file of raw 8-bit 11025 Hz recordings. Both files are
// read whole at open; a recording never reaches past the sample file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace celunova {

struct DiphoneUnit {
  std::string name;  // upper case, at most 8 characters
  uint16_t length = 0;
  uint32_t offset = 0;
};

inline constexpr size_t kDiphoneIndexRecord = 15;
inline constexpr size_t kDiphoneNameSize = 8;

// The records of an index file (a trailing partial record is ignored).
std::vector<DiphoneUnit> parseDiphoneIndex(std::span<const uint8_t> bytes);
// One record as written in the index file.
void writeDiphoneIndexRecord(const DiphoneUnit& unit, std::vector<uint8_t>& out);

class DiphoneDatabase {
 public:
  bool open(const std::string& indexPath, const std::string& samplePath);
  void assign(std::vector<DiphoneUnit> index, std::vector<uint8_t> samples);
  void close();

  // The samples recorded under the (upper case) name.
  std::optional<std::span<const uint8_t>> find(std::string_view name) const;
  const std::vector<DiphoneUnit>& units() const { return index_; }

 private:
  std::vector<DiphoneUnit> index_;
  std::vector<uint8_t> samples_;
};

}  // namespace celunova
