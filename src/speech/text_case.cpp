// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/text_case.h"

#include <array>
#include <cstdint>

#include "text/char_classes.h"

namespace celunova {
namespace {

// Upper-cases text one byte at a time on a copy, so the length never changes. upperSimple shifts
// codes by arithmetic and keeps accents; upperNoAccents looks up codes from 128 in kFold, which
// makeFoldTable fills at compile time. kNone marks the codes in that table that have no letter.
constexpr uint8_t kNone = 254;

// Codes 128..165 follow the accented letters of the PC code page, 192..255
// those of the Windows code page; both kinds of text still turn up in files.
constexpr std::array<uint8_t, 128> makeFoldTable() {
  // The first set call gives the whole range kNone and must stay first, because the later calls
  // overwrite parts of it.
  std::array<uint8_t, 128> t{};
  // Both ends are included. The counter is an int, since a uint8_t would wrap at 255 and never end
  // the loop.
  const auto set = [&t](int from, int to, uint8_t letter) {
    for (int c = from; c <= to; ++c)
      t[static_cast<size_t>(c - 128)] = letter;
  };
  set(128, 255, kNone);
  set(128, 128, 'C');
  set(129, 129, 'U');
  set(130, 130, 'E');
  set(131, 134, 'A');
  set(135, 135, 'C');
  set(136, 138, 'E');
  set(139, 141, 'I');
  set(142, 143, 'A');
  set(144, 144, 'E');
  set(147, 149, 'O');
  set(150, 151, 'U');
  set(152, 152, 'Y');
  set(153, 153, 'O');
  set(154, 154, 'U');
  set(160, 160, 'A');
  set(161, 161, 'I');
  set(162, 162, 'O');
  set(163, 163, 'U');
  set(164, 165, 'N');
  set(192, 197, 'A');
  set(198, 198, 145);
  set(199, 199, 'C');
  set(200, 203, 'E');
  set(204, 207, 'I');
  set(209, 209, 'N');
  set(210, 214, 'O');
  set(215, 215, 'X');
  set(217, 220, 'U');
  set(221, 221, 'Y');
  set(224, 229, 'A');
  set(230, 230, 145);
  set(231, 231, 'C');
  set(232, 235, 'E');
  set(236, 239, 'I');
  set(241, 241, 'N');
  set(242, 246, 'O');
  set(247, 247, 'X');
  set(249, 252, 'U');
  set(253, 253, 'Y');
  return t;
}

constexpr std::array<uint8_t, 128> kFold = makeFoldTable();

}  // namespace

std::string upperSimple(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    const auto c = static_cast<uint8_t>(ch);
    // Code 225 (á) becomes 193 (Á). The rule covers all codes from 224, so 247 (÷) also turns into
    // 215 (×).
    if (isAsciiLower(c) || c >= 224) ch = static_cast<char>(c - 32);
  }
  return out;
}

std::string upperNoAccents(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    const auto c = static_cast<uint8_t>(ch);
    if (isAsciiLower(c)) {
      ch = static_cast<char>(c - 32);
    } else if (c >= 128) {
      // For ç, code 231, the index is 103, which holds 'C'.
      ch = static_cast<char>(kFold[c - 128]);
    }
  }
  return out;
}

}  // namespace celunova
