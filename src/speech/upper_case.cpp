// SPDX-License-Identifier: MIT
#include "speech/upper_case.h"

#include <array>

namespace celunova {
namespace {

// One character per code 128..255. "\xFE" marks a character with no letter;
// \x91 stands for the ligatures (a quote mark in the suite's table). Codes
// 128..165 follow the OEM code page's accented letters, 192..255 cp1252's.
constexpr std::string_view kNoAccents =
    "CUEAAAACEEEIIIAA"                                                  // 128..143
    "E\xFE\xFEOOOUUYOU\xFE\xFE\xFE\xFE\xFE"                             // 144..159
    "AIOUNN\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE"                    // 160..175
    "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE"  // 176..191
    "AAAAAA\x91"
    "CEEEEIIII"                     // 192..207
    "\xFENOOOOOX\xFEUUUUY\xFE\xFE"  // 208..223
    "AAAAAA\x91"
    "CEEEEIIII"                      // 224..239
    "\xFENOOOOOX\xFEUUUUY\xFE\xFE";  // 240..255
static_assert(kNoAccents.size() == 128);

}  // namespace

std::string upperSimple(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') c = static_cast<char>(b - 32);
    if (b >= 224) c = static_cast<char>(b - 32);
  }
  return out;
}

std::string upperNoAccents(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') c = static_cast<char>(b - 32);
    if (b >= 128) c = kNoAccents[b - 128];
  }
  return out;
}

}  // namespace celunova
