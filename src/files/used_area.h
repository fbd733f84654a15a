// SPDX-License-Identifier: GPL-3.0-or-later
// The part of the sheet the exports write.
#pragma once

#include "sheet/sheet.h"

namespace celunova {

// The highest column holding a cell in rows 1..lastRow; 0 when there is none.
int lastUsedColumn(const Sheet& sheet, int lastRow);

}  // namespace celunova
