// SPDX-License-Identifier: GPL-3.0-or-later
// The list of recordings to render (data/difones.lst): onsets times nuclei,
// plus single units, each with the espeak-ng phonemes that render it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace celunova::tools {

struct UnitRecipe {
  std::string name;      // the database name, "$" and upper case
  std::string phonemes;  // espeak-ng phoneme input, without [[ ]]
  int skip = 0;          // leading phonemes that are only a carrier
  int keep = 0;          // phonemes kept after them; 0 = up to the pause
};

// The recipes of the list's text, sorted by name; `error` names the first bad line.
bool parseUnitList(std::string_view text, std::vector<UnitRecipe>& out, std::string& error);

}  // namespace celunova::tools
