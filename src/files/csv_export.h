// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting the used part of the sheet as a semicolon-separated file: one
// line per row from 1 to the last used row, each cell's text as typed (a
// formula's text, never its value), K - 1 semicolons on every line where K
// is the last used column. A text holding ";", a quote or a line break is
// quoted, its quotes doubled; cp1252; CR LF.
#pragma once

#include <string>
#include <string_view>

#include "disk/file_system.h"
#include "files/file_results.h"
#include "sheet/sheet.h"

namespace celunova {

// fileName is used exactly as given. An empty sheet creates no file.
ExportResult exportCsv(const Sheet& sheet, std::string_view fileName, FileSystem& fs);

std::string csvText(const Sheet& sheet);

}  // namespace celunova
