// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting the sheet as fixed-column text, as it looks on screen: one line
// per row from 1 to the last used row (one line for an empty sheet); column
// c starts at position P(c), P(A) = 1, P(c + 1) = P(c) + its width; a text
// wider than its column is cut where the next written column starts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "disk/file_system.h"
#include "files/file_results.h"
#include "sheet/sheet.h"

namespace celunova {

// The text the display shows for the existing cell at (col, row), cp1252.
using CellDisplayText = std::function<std::string(CellPlace place)>;

// typedName is completed by txtExportName (file_names.h); empty creates nothing.
ExportResult exportTxt(const Sheet& sheet, std::string_view typedName,
                       const CellDisplayText& displayText, FileSystem& fs);

std::string txtText(const Sheet& sheet, const CellDisplayText& displayText);

}  // namespace celunova
