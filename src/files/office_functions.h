// SPDX-License-Identifier: GPL-3.0-or-later
// The functions of our formulas that have an office function of the same
// meaning and the same arguments, both ways. The others (FRAC, RAND, ARRED,
// CONTA, HOJE) are written as small office expressions and recognised again
// by their shape; see docs/office-formats.md.
#pragma once

#include <string_view>

namespace celunova {

struct OfficeFunction {
  int code;  // FunctionCode of formula_tokens.h
  std::string_view officeName;
};

// nullptr when the code has no direct equivalent.
const OfficeFunction* officeFunctionForCode(int code);
// nullptr when the upper-case office name has no direct equivalent.
const OfficeFunction* officeFunctionNamed(std::string_view officeName);
// Our name for a code: the first entry of the function table with it.
std::string_view ourFunctionName(int code);

}  // namespace celunova
