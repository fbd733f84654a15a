// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a sheet file (docs/sheet-file.md): the sheet-wide settings,
// then one record per existing cell, rows ascending and columns ascending
// within a row. cp1252 text, CR LF line ends.
#pragma once

#include <string>

#include "disk/file_replace.h"
#include "files/sheet_positions.h"
#include "sheet/sheet.h"

namespace celunova {

// Hands the file's bytes to the sink piece by piece; false when the sink
// refused one (nothing more is offered to it then).
bool writeSheetFile(const Sheet& sheet, const SheetPositions& positions, const ByteSink& sink);

std::string sheetFileText(const Sheet& sheet, const SheetPositions& positions);

// The 23-character value field: sign or blank, one digit, ".", 14 digits,
// "E", exponent sign, 4 exponent digits (" 1.20000000000000E+0001").
std::string valueField(double value);

}  // namespace celunova
