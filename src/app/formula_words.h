// SPDX-License-Identifier: GPL-3.0-or-later
// A formula put into Portuguese words for the ear: =@SOMA(B2..B10)*2 becomes
// "soma de B2 até B10" and "vezes 2". The words are built from the reader's
// trace, so they follow the formula language's own grouping; parentheses
// the grouping needs are said ("abre parênteses" ... "fecha parênteses"),
// the others are not. A function's argument ends a phrase: the pause
// between phrases tells =@RAIZ(A1)+1 from =@RAIZ(A1+1). Pure; cp1252 words.
#pragma once

#include <string>
#include <vector>

#include <string_view>

#include "sheet/sheet_engine.h"

namespace celunova {

// The phrases of a formula text without its "=", in speaking order; empty
// when the text does not read as a formula.
std::vector<std::string> formulaPhrases(SheetEngine& engine, std::string_view formula);

}  // namespace celunova
