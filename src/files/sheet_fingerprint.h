// SPDX-License-Identifier: GPL-3.0-or-later
// A 64-bit digest of what a sheet file would keep of the sheet itself (its
// settings and cells, not where the user stands): two sheets with the same
// digest save to the same bytes, short of a hash collision. It tells whether
// the sheet still holds what was last saved or read, whatever was done in
// between (a value typed over with itself counts as no change).
#pragma once

#include <cstdint>

#include "sheet/sheet.h"

namespace celunova {

uint64_t sheetFingerprint(const Sheet& sheet);

}  // namespace celunova
