// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_functions.h"

#include "sheet/formula_tokens.h"

namespace celunova {
namespace {

// Translates function codes to office names and back by linear search through small constant
// tables. Writing uses this table alone; reading tries it first and then the aliases, so a file
// may hold STDEV.S but gets STDEV when written again. The pointers returned refer to these tables
// and stay valid for the whole run.
constexpr OfficeFunction kOfficeFunctions[] = {
    {kFnAbs, "ABS"},       {kFnExp, "EXP"},      {kFnFat, "FACT"},    {kFnLn, "LN"},
    {kFnLog, "LOG10"},     {kFnElev, "POWER"},   {kFnResto, "MOD"},   {kFnTrunc, "TRUNC"},
    {kFnSinal, "SIGN"},    {kFnRaiz, "SQRT"},    {kFnArccos, "ACOS"}, {kFnArcsen, "ASIN"},
    {kFnArctan, "ATAN"},   {kFnCos, "COS"},      {kFnSen, "SIN"},     {kFnTan, "TAN"},
    {kFnMedia, "AVERAGE"}, {kFnDesvio, "STDEV"}, {kFnSoma, "SUM"},    {kFnVar, "VAR"},
    {kFnMax, "MAX"},       {kFnMin, "MIN"},
};

// Names newer office files use for the same functions; read, never written.
constexpr OfficeFunction kOfficeAliases[] = {{kFnDesvio, "STDEV.S"}, {kFnVar, "VAR.S"}};

}  // namespace

const OfficeFunction* officeFunctionForCode(int code) {
  for (const OfficeFunction& f : kOfficeFunctions) {
    if (f.code == code) return &f;
  }
  return nullptr;
}

const OfficeFunction* officeFunctionNamed(std::string_view officeName) {
  for (const OfficeFunction& f : kOfficeFunctions) {
    if (f.officeName == officeName) return &f;
  }
  for (const OfficeFunction& f : kOfficeAliases) {
    if (f.officeName == officeName) return &f;
  }
  return nullptr;
}

// Several names may share a code, and the order of the function table decides which is used. An
// unknown code gives an empty view.
std::string_view ourFunctionName(int code) {
  for (const FunctionEntry& entry : kFunctionTable) {
    if (entry.code == code) return entry.name;
  }
  return {};
}

}  // namespace celunova
