// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a semicolon-separated file (docs/csv.md): record i fills row i,
// field j column j, each field entered through the engine as if typed (an
// empty field only empties its cell). A quoted field is read whole; a file
// without quotes reads as it always did. A file that is plainly
// comma-separated is read with the comma as separator. A file written in
// UTF-8 is converted to cp1252 first. The caller clears the sheet beforehand
// when a fresh sheet is wanted, and recalculates afterwards.
#pragma once

#include <cstddef>
#include <string_view>

#include "disk/file_system.h"
#include "files/file_results.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"

namespace celunova {

inline constexpr size_t kMaxCsvFileBytes = size_t{1} << 30;

ImportResult importCsv(Sheet& sheet, SheetEngine& engine, std::string_view fileName,
                       FileSystem& fs);

// The same over the file's bytes.
ImportResult importCsvText(Sheet& sheet, SheetEngine& engine, std::string_view data);

}  // namespace celunova
