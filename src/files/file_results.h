// SPDX-License-Identifier: GPL-3.0-or-later
// What the file operations report. They say nothing to the user themselves:
// the program's file commands turn these results into messages (the mapping
// is written down in docs/sheet-file.md). `detail` is a developer's text (the
// operating system's error, the fault found in a file), never spoken.
#pragma once

#include <string>
#include <vector>

#include "disk/file_system.h"
#include "sheet/cell_place.h"

namespace celunova {

enum class SaveStatus {
  kOk,
  kNoFileName,  // nothing written
  kWriteError,  // the previous file is untouched
};

struct SaveResult {
  SaveStatus status = SaveStatus::kOk;
  DiskError error;  // why kWriteError happened
};

enum class LoadStatus {
  kOk,
  kNoFileName,
  kMissing,     // no file of that name; sheet unchanged
  kCannotOpen,  // not a regular file, or not readable; sheet unchanged
  kReadError,   // bad content, too large or an I/O error; what was read stays
};

// What a failed read of a sheet's bytes means to a load; kOk for a read that worked.
inline LoadStatus loadStatusOf(ReadFileStatus read) {
  switch (read) {
    case ReadFileStatus::kOk:
      return LoadStatus::kOk;
    case ReadFileStatus::kMissing:
      return LoadStatus::kMissing;
    case ReadFileStatus::kCannotOpen:
      return LoadStatus::kCannotOpen;
    case ReadFileStatus::kTooLarge:
    case ReadFileStatus::kError:
      break;
  }
  return LoadStatus::kReadError;
}

struct LoadResult {
  LoadStatus status = LoadStatus::kOk;
  int errorLine = 0;  // 1-based line of the file where reading stopped
  std::string detail;
  int cellsRead = 0;
  // A formula cell was read: its text result exists only after recalculation.
  bool recalcNeeded = false;
};

enum class ImportStatus {
  kOk,
  kMissing,       // no file of that name; sheet unchanged
  kCannotOpen,    // not a regular file, or not readable; sheet unchanged
  kTooManyLines,  // the first 50000 rows are kept
  kReadError,     // too large or an I/O error; sheet unchanged
};

struct ImportResult {
  ImportStatus status = ImportStatus::kOk;
  std::string detail;
  int linesRead = 0;  // records: a quoted field may hold line breaks
  bool convertedFromUtf8 = false;
  bool commaSeparated = false;
  // Every formula field that failed its check, in file order; each stays in
  // its cell as text.
  std::vector<CellPlace> rejectedFormulas;
};

enum class ExportStatus {
  kOk,
  kEmptySheet,  // no file created
  kNoFileName,  // no file created
  kWriteError,  // a previous file of that name is untouched
};

struct ExportResult {
  ExportStatus status = ExportStatus::kOk;
  DiskError error;  // why kWriteError happened
};

}  // namespace celunova
