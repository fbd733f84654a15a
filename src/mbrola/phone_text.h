// SPDX-License-Identifier: GPL-3.0-or-later
// What one write to an MBROLA synthesizer holds: one or more lines of phone
// text (CR LF or LF between them), read as a whole before any of it is used,
// so that a write with a bad line is refused entire.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mbrola/mbrola_synthesizer.h"
#include "mbrola/phone_line.h"

namespace celunova {

struct WrittenLine {
  PhoneLine line;         // kPhone or kFlush; blanks and comments are left out
  std::string_view text;  // as written, without its line end
};

// False with the error and its reason at the first line that is refused.
bool readPhoneText(std::string_view text, std::vector<WrittenLine>& lines, MbrolaError& error,
                   std::string& why);

}  // namespace celunova
