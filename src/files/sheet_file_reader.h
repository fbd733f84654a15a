// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the bytes of a sheet file (docs/sheet-file.md) into a sheet without
// clearing it first. Sections may come in any order or be missing; unknown
// lines between them are skipped. A value outside what this program writes
// (a cell off the sheet, a width outside 1-75, an unknown kind) stops the
// reading with a read error and is never stored; what was read before stays.
// The cursor, window and block sections go to the positions, not the sheet.
#pragma once

#include <string_view>

#include "files/file_results.h"
#include "files/sheet_positions.h"
#include "sheet/sheet.h"

namespace celunova {

// fileName (cp1252) becomes the sheet name when the file's own is empty.
LoadResult readSheetText(Sheet& sheet, SheetPositions& positions, std::string_view data,
                         std::string_view fileName);

}  // namespace celunova
