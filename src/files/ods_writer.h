// SPDX-License-Identifier: GPL-3.0-or-later
// Writing an ODS file of one table: its cells (texts, numbers, formulas with
// their results), its column widths and its name. Runs of empty cells and
// rows are written once with a repeat count.
#pragma once

#include <string>

#include "files/office_sheet.h"

namespace celunova {

// False (with a reason) only when the container cannot be built.
bool writeOds(const OfficeSheet& sheet, std::string& bytes, std::string& error);

}  // namespace celunova
