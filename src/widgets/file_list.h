// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser's list: the entries of a folder that match the user's
// patterns, filtered by attributes and sorted. Names on disk are UTF-8;
// the program shows and speaks cp1252, so each entry keeps both, and a name
// with characters cp1252 lacks is still opened by its real bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace celunova {

// Attribute bits, as the suite's file search reports them.
inline constexpr uint32_t kAttrHidden = 2;
inline constexpr uint32_t kAttrSystem = 4;
inline constexpr uint32_t kAttrVolume = 8;
inline constexpr uint32_t kAttrFolder = 16;
inline constexpr uint32_t kAttrArchive = 32;  // an ordinary file

struct TMySearchRec {
  std::string name;       // cp1252, as shown and spoken
  std::string diskName;   // the name's bytes on disk
  std::string shortName;  // the 8.3 form spelled by Left
  uint64_t size = 0;
  int64_t time = 0;  // last write, seconds since 1970
  uint32_t attributes = 0;
  bool selected = false;
};

// Case-insensitive wildcard match ("*" any run, "?" one character) of a cp1252
// name; a pattern ending in "." and stars (".*") also matches names without an extension.
bool matchesWildcard(std::string_view pattern, std::string_view name);

// The short form of a name: base and extension upper-cased without accents,
// keeping letters, digits and _ - ~ only; a base that had to change or is
// longer than 8 becomes its first 6 characters and "~1"; the extension is cut to 3.
std::string shortNameOf(std::string_view name);

// Lists `folder` (cp1252, ending in "/"; empty for the current folder):
// patterns split at "|" (a lone vowel stands for its accented forms), entries
// kept by the attribute mask ("." and ".." never). Names are those inside the
// folder.
std::vector<TMySearchRec> buildFileList(std::string_view folder, std::string_view patterns,
                                        uint32_t mask);

// 0 name (digit runs compared by value, accents ignored), 1 extension, 2 size, 3 time.
void sortFileList(std::vector<TMySearchRec>& list, int order);

}  // namespace celunova
