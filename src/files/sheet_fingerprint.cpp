// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sheet_fingerprint.h"

#include "files/sheet_file_writer.h"

namespace celunova {

// FNV-1a over the bytes the writer produces, with the positions fixed so
// that moving the cursor changes nothing.
uint64_t sheetFingerprint(const Sheet& sheet) {
  uint64_t hash = 0xcbf29ce484222325u;
  writeSheetFile(sheet, SheetPositions{}, [&hash](std::string_view piece) {
    for (const char c : piece) {
      hash ^= static_cast<uint8_t>(c);
      hash *= 0x100000001b3u;
    }
    return true;
  });
  return hash;
}

}  // namespace celunova
