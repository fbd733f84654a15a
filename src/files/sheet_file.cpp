// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sheet_file.h"

#include "disk/file_replace.h"
#include "files/file_names.h"
#include "files/sheet_file_reader.h"
#include "files/sheet_file_writer.h"

namespace celunova {

// Joins the sheet reader and writer to the disk. Saving hands replaceFile() a function that writes
// the sheet piece by piece to a sink; loading reads the whole file into memory and parses it from
// there. Both turn down an empty name before touching the disk.
SaveResult saveSheet(const Sheet& sheet, const SheetPositions& positions, std::string_view fileName,
                     FileSystem& fs) {
  SaveResult result;
  if (fileName.empty()) {
    result.status = SaveStatus::kNoFileName;
  } else if (!replaceFile(
                 fs, osPath(fileName),
                 [&](const ByteSink& sink) { return writeSheetFile(sheet, positions, sink); },
                 result.error)) {
    result.status = SaveStatus::kWriteError;
  }
  return result;
}

LoadResult loadSheet(Sheet& sheet, SheetPositions& positions, std::string_view fileName,
                     FileSystem& fs) {
  LoadResult result;
  if (fileName.empty()) {
    result.status = LoadStatus::kNoFileName;
    return result;
  }
  fs.removeStaleTemporaries(osPath(fileName));
  std::string data;
  result.status =
      loadStatusOf(fs.readFile(osPath(fileName), kMaxSheetFileBytes, data, result.detail));
  // A failed read returns before the parser runs, so sheet and positions stay untouched.
  if (result.status != LoadStatus::kOk) return result;
  return readSheetText(sheet, positions, data, fileName);
}

}  // namespace celunova
