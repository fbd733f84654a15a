// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_names.h"

#include "text/blanks.h"
#include "text/char_classes.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// A name such as "dados.PLA" loses its four-character extension; a name
// without one keeps all of its characters.
std::string_view withoutShortExtension(std::string_view name) {
  // The dot has to sit exactly fourth from the end, so "dados.xlsx" passes through whole.
  if (name.size() >= 4 && name[name.size() - 4] == '.') return name.substr(0, name.size() - 4);
  return name;
}

std::string_view baseName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string lowerExtension(std::string_view ext) {
  std::string lower(ext);
  for (char& c : lower)
    c = lowerAscii(c);
  return lower;
}

}  // namespace

bool hasExtension(std::string_view name, std::string_view ext) {
  // A shorter name would make the subtraction below wrap around, since sizes are unsigned.
  if (name.size() < ext.size() + 1) return false;
  const std::string_view tail = name.substr(name.size() - ext.size() - 1);
  if (tail[0] != '.') return false;
  for (size_t i = 0; i < ext.size(); ++i) {
    // Only the name's side is folded, so an ext passed in lower case would never match a letter.
    if (upperAscii(tail[i + 1]) != ext[i]) return false;
  }
  return true;
}

std::string osPath(std::string_view name) {
  return cp1252ToUtf8(name);
}

std::string fileNameWithExtension(std::string_view typed, std::string_view ext) {
  std::string_view name = trimBlanks(typed);
  // Trimming came first, because a blank after the extension would hide it here. The empty test
  // has to follow the removal: ".pla" becomes empty and counts as no answer instead of turning
  // into ".PLA".
  if (hasExtension(name, ext)) name.remove_suffix(ext.size() + 1);
  if (name.empty()) return {};
  return std::string(name) + "." + std::string(ext);
}

std::string proposedCsvName(std::string_view fileName) {
  if (fileName.empty()) return "celunova.CSV";
  return std::string(withoutShortExtension(fileName)) + ".CSV";
}

std::string txtExportName(std::string_view typed) {
  if (typed.empty()) return {};
  // Dots in the folder part don't count as an extension: "../saida" is judged by "saida" and
  // becomes "../saida.txt".
  if (baseName(typed).find('.') != std::string_view::npos) return std::string(typed);
  return std::string(typed) + ".txt";
}

std::string officeFileName(std::string_view typed, std::string_view ext) {
  const std::string_view name = trimBlanks(typed);
  // A bare ".xlsx" has 5 characters, no more than the extension with its dot, so it yields an
  // empty name.
  if (hasExtension(name, ext)) return name.size() > ext.size() + 1 ? std::string(name) : "";
  if (name.empty()) return {};
  return std::string(name) + "." + lowerExtension(ext);
}

std::string proposedOfficeName(std::string_view fileName, std::string_view ext) {
  const std::string base =
      fileName.empty() ? "celunova" : std::string(withoutShortExtension(fileName));
  return base + "." + lowerExtension(ext);
}

std::string sheetFileNameAfterImport(std::string_view importedName) {
  for (std::string_view ext : {"CSV", "XLSX", "ODS"}) {
    // This shortens the local view, not the caller's text. An ending outside the list stays, so
    // "dados.txt" becomes "dados.txt.PLA".
    if (hasExtension(importedName, ext)) importedName.remove_suffix(ext.size() + 1);
  }
  return std::string(importedName) + ".PLA";
}

}  // namespace celunova
