// SPDX-License-Identifier: GPL-3.0-or-later
// What an office file may cost us before it is refused: a file is outside
// input, and a zip bomb, a huge table of strings or a sheet of a million rows
// must end in a message, not in exhausted memory or a frozen program. The
// defaults are far above what the largest sheet of ours needs (its XLSX
// holds 52 MB of XML, its ODS about 110 MB); tests pass small ones.
#pragma once

#include <cstddef>

namespace celunova {

struct OfficeLimits {
  size_t maxFileBytes = size_t{128} << 20;
  // Uncompressed, for each part read and for all of them together.
  size_t maxPartBytes = size_t{512} << 20;
  size_t maxTotalBytes = size_t{768} << 20;
  // Once a part has given this much, it may not be more than maxRatio times
  // what it took of the file: real XML packs 5 to 30 times, a bomb 1000.
  size_t ratioCheckBytes = size_t{16} << 20;
  size_t maxRatio = 100;
  size_t maxSharedStrings = 4'000'000;
  size_t maxSharedStringBytes = size_t{128} << 20;
  // Longer texts are cut here (the most an office cell holds).
  size_t maxCellTextBytes = 32767;
  // Longer formulas than the office suites allow are not read.
  size_t maxFormulaBytes = 16384;
  int maxXmlDepth = 256;
};

}  // namespace celunova
