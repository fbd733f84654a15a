// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_list.h"

#include <algorithm>
#include <sstream>

#include "text/char_classes.h"

namespace celunova::tools {
namespace {

// Reads the list in one pass, holding onsets and nuclei back as Part values while single units go
// straight to the output. The products are formed only after the last line, so onsets and nuclei
// may come in any order in the text. Sorting by name then puts equal names side by side, which the
// duplicate check relies on. `out` is appended to and not cleared, and a failed parse can leave it
// partly filled.
struct Part {
  std::string name;
  std::string phonemes;
};

std::string unitName(const std::string& phones) {
  std::string name = "$" + phones;
  for (char& c : name)
    c = upperAscii(c);
  return name;
}

// The "$" counts too, so onset and nucleus names share seven characters. Longer products are
// skipped without an error.
constexpr size_t kMaxName = 8;

}  // namespace

bool parseUnitList(std::string_view text, std::vector<UnitRecipe>& out, std::string& error) {
  std::vector<Part> onsets;
  std::vector<Part> nuclei;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::istringstream fields(line);
    std::string kind, name, phonemes;
    int skip = 0;
    int keep = 0;
    fields >> kind >> name;
    const bool single = kind == "unit";
    if (single) fields >> skip;
    fields >> phonemes;
    // The last field may be missing. Reading past the end sets the fail bit, which is cleared here
    // so that the check below does not reject the line. An unreadable skip has already left
    // `phonemes` empty and is still rejected.
    if (single && !(fields >> keep)) {
      keep = 0;
      fields.clear(std::ios::eofbit);
    }
    if (name.empty() || phonemes.empty() || fields.fail() ||
        (!single && kind != "onset" && kind != "nucleus")) {
      error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
    if (kind == "onset")
      onsets.push_back({name == "-" ? "" : name, phonemes == "-" ? "" : phonemes});
    if (kind == "nucleus") nuclei.push_back({name, phonemes});
    if (single) out.push_back({unitName(name), phonemes, skip, keep});
  }
  for (const Part& onset : onsets) {
    for (const Part& nucleus : nuclei) {
      const std::string name = unitName(onset.name + nucleus.name);
      if (name.size() > kMaxName) continue;
      // Onsets sit between vowels, as inside a word; the carrier is dropped.
      if (onset.phonemes.empty()) {
        out.push_back({name, "'" + nucleus.phonemes, 0, 0});
      } else {
        // Onset "b" with nucleus "a" becomes "$BA", rendered as "ab'a"; skip 1 then drops the
        // leading a.
        out.push_back({name, "a" + onset.phonemes + "'" + nucleus.phonemes, 1, 0});
      }
    }
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  const auto twin = std::adjacent_find(
      out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name == b.name; });
  if (twin != out.end()) {
    error = "unit listed twice: " + twin->name;
    return false;
  }
  return true;
}

}  // namespace celunova::tools
