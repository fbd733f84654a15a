// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled form of a formula: a few 32-bit words built from the reader's
// trace, so that recalculation need not read the text again. A formula whose
// reading can only fail (a syntax error, a text in arithmetic, more than 30
// operands) compiles to kSlow: recalculation then reads its text with the
// real reader, which gives the exact messages. A compiled formula that meets
// any error at run time is likewise handed back to the reader, so the fast
// path only ever produces results the reader would have produced.
//
// Layout: word 0 = class | (count of the following words << 8), then
//   kNumeric   ops (below);
//   kText      byte length, then the bytes packed four to a word;
//   kToday     nothing (the result is today's date);
//   kReference the referenced cell (the whole formula is one reference);
//   kSlow      the cells it may read, as kOpRef and kOpBlock ops, and a
//              kOpFunction1 of RAND when the reading may draw a number.
// An op is opcode | (argument << 8); a cell is (row << 5) | column.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sheet/formula_math.h"
#include "sheet/formula_reader.h"
#include "sheet/sheet.h"

namespace celunova {

enum CodeClass : uint8_t { kNumeric = 1, kText = 2, kToday = 3, kReference = 4, kSlow = 5 };

enum Opcode : uint8_t {
  kOpSmall = 1,  // push the argument, a whole number below 2^24
  kOpNumber,     // push the double in the next two words
  kOpRef,        // push the number of a cell; fails when it is not one
  kOpNeg,
  kOpAdd,
  kOpSub,
  kOpMul,
  kOpOperator,   // any other operator; argument = operator code
  kOpFunction1,  // argument = function code
  kOpFunction2,
  kOpBlock,  // argument = function code; next two words: the corners
};

inline uint32_t cellKey(int col, int row) {
  return (static_cast<uint32_t>(row) << 5) | static_cast<uint32_t>(col);
}
inline int keyCol(uint32_t key) {
  return static_cast<int>(key & 31);
}
inline int keyRow(uint32_t key) {
  return static_cast<int>(key >> 5);
}
inline CellPlace keyPlace(uint32_t key) {
  return {keyCol(key), keyRow(key)};
}

inline CodeClass codeClass(const uint32_t* code) {
  return static_cast<CodeClass>(code[0] & 0xff);
}
inline uint32_t codeLength(const uint32_t* code) {
  return 1 + (code[0] >> 8);
}

// How many words the op starting with `word` takes.
inline uint32_t opLength(uint32_t word) {
  const uint32_t opcode = word & 0xff;
  return opcode == kOpNumber || opcode == kOpBlock ? 3 : 1;
}

// True when computing the code again may give another result with nothing
// changed on the sheet: it draws a RAND number or gives today's date.
bool codeIsVolatile(const uint32_t* code);

// Builds the code of a reading from its trace; `readOk` tells whether the
// reading succeeded.
void compileTrace(const ReaderTrace& trace, bool readOk, std::vector<uint32_t>& code);

// Runs a kNumeric code. False on any error (the caller then reads the text).
bool runNumeric(const uint32_t* code, const Sheet& sheet, FormulaRandom& random,
                std::vector<double>& scratch, double& out);

std::string_view codeText(const uint32_t* code);

}  // namespace celunova
