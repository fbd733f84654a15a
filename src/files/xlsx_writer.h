// SPDX-License-Identifier: GPL-3.0-or-later
// Writing an XLSX file of one sheet: its cells (texts as inline strings,
// numbers, formulas with their results), its column widths and its name.
// The package holds the parts any spreadsheet program needs and asks the
// reader to recompute on opening, so that what it shows is what its formulas
// give.
#pragma once

#include <string>

#include "files/office_sheet.h"

namespace celunova {

// False (with a reason) only when the container cannot be built.
bool writeXlsx(const OfficeSheet& sheet, std::string& bytes, std::string& error);

}  // namespace celunova
