// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which a Brazilian expects cp1252 texts sorted, without the
// system's locale: letters by their base letter first (so "abacate" comes
// before "Zebra" and "água" beside "agua"), then accents, then case, lower
// case first. Blanks and signs come before digits, digits before letters.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

// A key whose plain comparison (<) gives that order.
std::u16string collationKey(std::string_view text);

}  // namespace celunova
