// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a semicolon-separated file (docs/csv.md): line i fills row i,
// field j column j, each field stored as if typed. There is no quoting. A
// file written in UTF-8 is converted to cp1252 first. The caller clears the
// sheet beforehand when a fresh sheet is wanted, and recalculates afterwards.
#pragma once

#include <cstddef>
#include <string_view>

#include "disk/file_system.h"
#include "files/cell_entry.h"
#include "files/file_results.h"
#include "sheet/sheet.h"

namespace celunova {

inline constexpr size_t kMaxCsvFileBytes = size_t{1} << 30;

ImportResult importCsv(Sheet& sheet, std::string_view fileName, CellEntry& entry, FileSystem& fs);

// The same over the file's bytes.
ImportResult importCsvText(Sheet& sheet, std::string_view data, CellEntry& entry);

}  // namespace celunova
