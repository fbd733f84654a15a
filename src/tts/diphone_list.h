// SPDX-License-Identifier: GPL-3.0-or-later
// The diphones the MBROLA voice has ("portug.dfn"), one a line: two phone
// names ("a-b", "s2 t"). Where a pair of phones is missing, the timing stage
// bridges it. Names are compared without regard to letter case.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tts/load_status.h"

namespace celunova::tts {

class DiphoneList {
 public:
  // Starts afresh; refuses a file that cannot be read or names no diphone.
  LoadStatus loadDiphoneList(const std::string& fileName);
  void parse(const std::vector<std::string>& lines);
  void freeDiphoneList() { entries_.clear(); }

  bool has(std::string_view first, std::string_view second) const;
  size_t size() const { return entries_.size(); }

 private:
  // "first-second", lower case: the timing stage asks for every pair of phones.
  std::unordered_set<std::string> entries_;
};

}  // namespace celunova::tts
