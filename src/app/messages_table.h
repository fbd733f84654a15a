// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the spreadsheet says or writes, other than cell contents, by
// message key. The recording KEY.wav in the program's sound folder replaces
// the spoken text of a key without any change here.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace celunova {

struct MessageEntry {
  const char* key;
  const char* text;  // UTF-8 in the source
};

inline constexpr size_t kMessageCount = 220;
extern const std::array<MessageEntry, kMessageCount> kMessageTable;

// The cp1252 text of a key (the first row with it), or "--> Mensagem inválida: " + key.
std::string messageText(std::string_view key);

}  // namespace celunova
