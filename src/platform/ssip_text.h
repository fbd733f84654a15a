// SPDX-License-Identifier: GPL-3.0-or-later
// What we send to speech-dispatcher besides fixed commands, made safe for
// SSIP: the data block after SPEAK (one CR LF line per text line, a leading
// dot doubled so that no line ends the block early, the closing "." line)
// and the words of our client name. Pure.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

// `utf8` is the text; control characters other than line breaks become blanks.
std::string ssipSpeakBlock(std::string_view utf8);

// A user name as one word of "user:program:component": letters, digits,
// "-", "_" and "." kept; anything else becomes "_"; empty becomes "user".
std::string ssipNameWord(std::string_view name);

}  // namespace celunova
