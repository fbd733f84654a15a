// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_names.h"

#include "text/blanks.h"

namespace celunova {
namespace {

// Makes a sheet name acceptable by dropping refused and control characters, trimming the ends and
// cutting to this many bytes.
constexpr size_t kMaxSheetName = 31;
constexpr std::string_view kRefused = "[]:*?/\\";

}  // namespace

std::string officeSheetName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (kRefused.find(c) == std::string_view::npos && static_cast<unsigned char>(c) >= 0x20) {
      out += c;
    }
  }
  out = std::string(trimBlanks(out));
  while (!out.empty() && out.front() == '\'')
    out.erase(0, 1);
  if (out.size() > kMaxSheetName) out.resize(kMaxSheetName);
  // Done after the cut, which can leave an apostrophe or a space as the new last character.
  while (!out.empty() && (out.back() == '\'' || out.back() == ' '))
    out.pop_back();
  return out.empty() ? "Planilha1" : out;
}

}  // namespace celunova
