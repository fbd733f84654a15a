// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_database.h"

#include <algorithm>

#include "diphone/diphone_files.h"

namespace celunova {
// Keeps a diphone index and its sample bytes in memory and answers lookups by name. open reads
// both files, turns the index bytes into records and hands everything to assign, which replaces
// what was held before. find searches the records by halving, so they must already be sorted by
// name in byte order; neither parsing nor assign sorts them. The span it returns points into
// samples_ and is valid only until the next assign or close.
std::vector<DiphoneUnit> parseDiphoneIndex(std::span<const uint8_t> bytes) {
  std::vector<DiphoneUnit> units;
  units.reserve(bytes.size() / kDiphoneIndexRecord);
  for (size_t at = 0; at + kDiphoneIndexRecord <= bytes.size(); at += kDiphoneIndexRecord) {
    const uint8_t* r = bytes.data() + at;
    DiphoneUnit unit;
    // The cap keeps a length byte of 200 from reading past the 8 name bytes into the length field
    // at r[9].
    unit.name.assign(reinterpret_cast<const char*>(r + 1),
                     std::min<size_t>(r[0], kDiphoneNameSize));
    unit.length = static_cast<uint16_t>(r[9] | (r[10] << 8));
    // The top byte is widened to unsigned first; as an int, a value of 0x80 or more would land in
    // the sign bit.
    unit.offset = r[11] | (r[12] << 8) | (r[13] << 16) | (static_cast<uint32_t>(r[14]) << 24);
    units.push_back(std::move(unit));
  }
  return units;
}

void writeDiphoneIndexRecord(const DiphoneUnit& unit, std::vector<uint8_t>& out) {
  const size_t n = std::min(unit.name.size(), kDiphoneNameSize);
  out.push_back(static_cast<uint8_t>(n));
  // The name is padded with spaces so that the record is always 1 + 8 + 2 + 4 = 15 bytes.
  for (size_t i = 0; i < kDiphoneNameSize; ++i) {
    out.push_back(i < n ? static_cast<uint8_t>(unit.name[i]) : ' ');
  }
  out.push_back(static_cast<uint8_t>(unit.length));
  out.push_back(static_cast<uint8_t>(unit.length >> 8));
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(unit.offset >> (8 * i)));
}

bool DiphoneDatabase::open(const std::string& indexPath, const std::string& samplePath) {
  const auto index = readDiphoneFile(indexPath);
  const auto samples = readDiphoneFile(samplePath);
  // Both reads are checked before assign, so a failed open leaves the earlier contents in place.
  if (!index || !samples) return false;
  assign(
      parseDiphoneIndex(std::span(reinterpret_cast<const uint8_t*>(index->data()), index->size())),
      std::vector<uint8_t>(samples->begin(), samples->end()));
  return true;
}

void DiphoneDatabase::assign(std::vector<DiphoneUnit> index, std::vector<uint8_t> samples) {
  index_ = std::move(index);
  samples_ = std::move(samples);
}

void DiphoneDatabase::close() {
  index_.clear();
  samples_.clear();
}

std::optional<std::span<const uint8_t>> DiphoneDatabase::find(std::string_view name) const {
  const auto it =
      std::lower_bound(index_.begin(), index_.end(), name,
                       [](const DiphoneUnit& u, std::string_view n) { return u.name < n; });
  if (it == index_.end() || it->name != name) return std::nullopt;
  // Clamping the start first keeps the subtraction below from wrapping. With 8 samples, offset 5
  // and length 10 give 3 bytes; offset 100 gives an empty span, which still counts as found.
  const size_t start = std::min<size_t>(it->offset, samples_.size());
  const size_t length = std::min<size_t>(it->length, samples_.size() - start);
  return std::span<const uint8_t>(samples_.data() + start, length);
}

}  // namespace celunova
