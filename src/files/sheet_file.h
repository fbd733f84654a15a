// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading a sheet file under a cp1252 file name. Saving replaces
// the previous file only once the new one is safely on the disk.
#pragma once

#include <cstddef>
#include <string_view>

#include "disk/file_system.h"
#include "files/file_results.h"
#include "files/sheet_positions.h"
#include "sheet/sheet.h"

namespace celunova {

// Far above the largest sheet this program can write; a bigger file is
// refused rather than read into memory.
inline constexpr size_t kMaxSheetFileBytes = size_t{1} << 30;

SaveResult saveSheet(const Sheet& sheet, const SheetPositions& positions, std::string_view fileName,
                     FileSystem& fs);

// Does not clear the sheet first; the caller does when a fresh sheet is
// wanted. The positions the file has replace those in `positions`.
LoadResult loadSheet(Sheet& sheet, SheetPositions& positions, std::string_view fileName,
                     FileSystem& fs);

}  // namespace celunova
