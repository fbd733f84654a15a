// SPDX-License-Identifier: GPL-3.0-or-later
// Small text rules shared by the office readers and writers.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

// OOXML writes characters XML cannot hold as _xHHHH_ (and a literal "_x" as
// _x005F_x); this gives the characters back. UTF-8 in and out.
std::string decodeOoxmlEscapes(std::string_view text);

// A text for one of our cells, which hold no control characters (a line
// break in a cell would break the sheet file's lines): each becomes a blank.
// cp1252 in and out.
std::string withoutControls(std::string_view text);

// A cell's text cut to at most `maxBytes`, never inside a UTF-8 sequence.
void cutUtf8(std::string& text, size_t maxBytes);

}  // namespace celunova
