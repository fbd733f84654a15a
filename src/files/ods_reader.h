// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an ODS file (OpenDocument spreadsheet): the first table's cells,
// formulas with their last results, and column widths, plus the names of
// every table. Repeated rows and cells are expanded only as far as our sheet
// reaches; a file encrypted with a password, a zip bomb or malformed XML end
// the reading within the limits given.
#pragma once

#include <string_view>

#include "files/office_limits.h"
#include "files/office_read_result.h"

namespace celunova {

OfficeReadResult readOds(std::string_view bytes, const OfficeLimits& limits = {});

// Our width in characters for an ODF length ("1.528in", "3.88cm"), and back.
int widthFromOdfLength(std::string_view length);
std::string odfColumnWidth(int characters);

}  // namespace celunova
