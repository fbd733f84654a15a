// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary of formulas: token codes (operators keep their codes when
// they are handed to evaluation), function codes and the function table.
#pragma once

#include <cstdint>
#include <string_view>

namespace celunova {

enum Token : int {
  kTokInvalid = 0,
  kMAIS = 1,
  kMENOS = 2,
  kVEZES = 3,
  kDIVID = 4,
  kMENOSUNARIO = 5,  // never read: the operator code of a leading minus
  kIGUAL = 10,
  kDIFER = 11,
  kMAIOR = 12,
  kMAIORIG = 13,
  kMENOR = 14,
  kMENORIG = 15,
  kTokPoint = 20,
  kTokRange = 21,
  kTokComma = 22,
  kTokOpen = 23,
  kTokClose = 24,
  kTokNumber = 201,
  kTokString = 202,
  kTokCell = 203,
  kTokFunction = 204,
  kTokRemovedRef = 205,  // "#REF!": a reference whose row or column was removed
  kTokEnd = 255,
};

// Parentheses and function arguments nest no deeper in a formula.
inline constexpr int kMaxFormulaNesting = 64;

// What a reference becomes when the row or column it named is removed.
inline constexpr std::string_view kRemovedRefText = "#REF!";

inline bool isComparison(int token) {
  return token >= kIGUAL && token <= kMENORIG;
}

enum FunctionCode : int {
  kFnAbs = 8,
  kFnExp = 9,
  kFnFrac = 10,
  kFnFat = 11,
  kFnLn = 12,
  kFnLog = 13,
  kFnElev = 15,
  kFnResto = 16,
  kFnRand = 17,
  kFnTrunc = 18,
  kFnArred = 19,
  kFnSinal = 20,
  kFnRaiz = 21,
  kFnArccos = 22,
  kFnArcsen = 23,
  kFnArctan = 24,
  kFnCos = 25,
  kFnSen = 26,
  kFnTan = 27,
  kFnMedia = 29,
  kFnConta = 30,
  kFnDesvio = 31,
  kFnSoma = 32,
  kFnVar = 33,
  kFnMax = 34,
  kFnMin = 35,
  kFnHoje = 39,
};

// Arity 0: no argument list; 1 or 2: expressions; kArityBlock: one block.
inline constexpr int kArityBlock = 9;

struct FunctionEntry {
  std::string_view name;
  int arity;
  int code;
};

// The table in lookup order; synonyms share a code.
inline constexpr FunctionEntry kFunctionTable[] = {
    {"ABS", 1, kFnAbs},
    {"EXP", 1, kFnExp},
    {"FRAC", 1, kFnFrac},
    {"FAT", 1, kFnFat},
    {"LN", 1, kFnLn},
    {"LOG", 1, kFnLog},
    {"LOGB", 1, kFnLog},
    {"ELEV", 2, kFnElev},
    {"POW", 2, kFnElev},
    {"RESTO", 2, kFnResto},
    {"MOD", 2, kFnResto},
    {"RAND", 1, kFnRand},
    {"TRUNC", 1, kFnTrunc},
    {"ARRED", 1, kFnArred},
    {"ROUND", 1, kFnArred},
    {"SINAL", 1, kFnSinal},
    {"SIGN", 1, kFnSinal},
    {"RAIZ", 1, kFnRaiz},
    {"SQRT", 1, kFnRaiz},
    {"ARCCOS", 1, kFnArccos},
    {"ARCSEN", 1, kFnArcsen},
    {"ARCTAN", 1, kFnArctan},
    {"COS", 1, kFnCos},
    {"SEN", 1, kFnSen},
    {"SIN", 1, kFnSen},
    {"TAN", 1, kFnTan},
    {"MEDIA", kArityBlock, kFnMedia},
    {"CONTA", kArityBlock, kFnConta},
    {"DESVIO", kArityBlock, kFnDesvio},
    {"SOMA", kArityBlock, kFnSoma},
    {"VAR", kArityBlock, kFnVar},
    {"MAX", kArityBlock, kFnMax},
    {"MIN", kArityBlock, kFnMin},
    {"HOJE", 0, kFnHoje},
};

// nullptr when the (upper-case) name is not in the table.
inline const FunctionEntry* findFunction(std::string_view upperName) {
  for (const FunctionEntry& entry : kFunctionTable) {
    if (entry.name == upperName) return &entry;
  }
  return nullptr;
}

}  // namespace celunova
