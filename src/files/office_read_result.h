// SPDX-License-Identifier: GPL-3.0-or-later
// What reading an office file gives: its first sheet as plain values, or why
// there is none. `detail` is for the developer's log, never spoken.
#pragma once

#include <string>

#include "files/office_sheet.h"
#include "files/xml_reader.h"

namespace celunova {

enum class OfficeReadStatus {
  kOk,
  kNotOffice,  // not a file of that format (another kind of file, an old binary sheet)
  kEncrypted,  // protected by a password
  kTooLarge,   // past a limit of office_limits.h (a zip bomb, a huge table of strings)
  kDamaged,    // a broken zip container or malformed XML
};

struct OfficeReadResult {
  OfficeReadStatus status = OfficeReadStatus::kOk;
  std::string detail;
  OfficeSheet sheet;
};

// A part that could not be read, as the status of the whole file.
inline OfficeReadStatus officeStatus(PartStatus status) {
  switch (status) {
    case PartStatus::kOk:
    case PartStatus::kStopped:
      return OfficeReadStatus::kOk;
    case PartStatus::kEncrypted:
      return OfficeReadStatus::kEncrypted;
    case PartStatus::kTooLarge:
      return OfficeReadStatus::kTooLarge;
    case PartStatus::kMissing:
    case PartStatus::kDamaged:
      return OfficeReadStatus::kDamaged;
  }
  return OfficeReadStatus::kDamaged;
}

}  // namespace celunova
