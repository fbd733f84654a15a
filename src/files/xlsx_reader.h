// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an XLSX file (Office Open XML workbook): the first worksheet's
// cells, formulas with their last results, and column widths, plus the names
// of every sheet. A file protected by a password (an OLE container holding an
// encrypted package) is recognised and not read; a zip bomb, a huge table of
// strings or malformed XML end the reading within the limits given.
#pragma once

#include <string_view>

#include "files/office_limits.h"
#include "files/office_read_result.h"

namespace celunova {

OfficeReadResult readXlsx(std::string_view bytes, const OfficeLimits& limits = {});

// True for an OLE compound file (an encrypted XLSX, or an old binary sheet).
bool isOleContainer(std::string_view bytes);

}  // namespace celunova
