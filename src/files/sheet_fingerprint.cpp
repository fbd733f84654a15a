// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sheet_fingerprint.h"

#include <cstring>

#include "files/sheet_file_writer.h"

namespace celunova {
namespace {

constexpr uint64_t kPrime = 0x100000001b3u;

// FNV-1a taken eight bytes at a step, with the high half folded back in so
// every byte reaches every bit: a full sheet's bytes go by in a few tens of
// milliseconds. The writer cuts its output the same way for the same sheet.
uint64_t mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * kPrime;
  return hash ^ (hash >> 29);
}

}  // namespace

// The bytes the writer produces, with the positions fixed so that moving the
// cursor changes nothing.
uint64_t sheetFingerprint(const Sheet& sheet) {
  uint64_t hash = 0xcbf29ce484222325u;
  writeSheetFile(sheet, SheetPositions{}, [&hash](std::string_view piece) {
    size_t at = 0;
    for (; at + 8 <= piece.size(); at += 8) {
      uint64_t word;
      std::memcpy(&word, piece.data() + at, 8);
      hash = mix(hash, word);
    }
    for (; at < piece.size(); ++at)
      hash = mix(hash, static_cast<uint8_t>(piece[at]) | uint64_t{0x100});
    return true;
  });
  return hash;
}

}  // namespace celunova
