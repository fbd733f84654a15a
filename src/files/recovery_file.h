// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file: the sheet as it stood, written now and then while it
// holds changes not yet saved, so that a crash, a kill or a power cut costs
// at most the last few changes. It is a sheet file behind two lines of its
// own, the mark and the name the sheet is saved under (docs/user-files.md):
//
//   recovery := "*CELUNOVA-RECUPERACAO" EOL fileName EOL sheet-file
//
// The path is the operating system's own (the recovery folder is chosen by
// the program, not typed); the file name inside is cp1252, as the user typed it.
#pragma once

#include <string>
#include <string_view>

#include "disk/file_system.h"
#include "files/file_results.h"
#include "files/sheet_positions.h"
#include "sheet/sheet.h"

namespace celunova {

// Written through the one safe replacement: a failure leaves the previous
// recovery file as it was.
SaveResult writeRecoveryFile(const Sheet& sheet, const SheetPositions& positions,
                             std::string_view fileName, const std::string& path, FileSystem& fs);

// Into a sheet the caller cleared. kReadError also for a file that does not
// begin with the mark: it is not a recovery file of this program.
LoadResult readRecoveryFile(Sheet& sheet, SheetPositions& positions, std::string& fileName,
                            const std::string& path, FileSystem& fs);

}  // namespace celunova
