// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a ready-made formula into the cursor cell: the user picks one of
// fourteen calculations by letter or from a list and answers its questions;
// block calculations take the marked block as their range.
#pragma once

#include <optional>
#include <string>

#include "app/menu_choice.h"
#include "app/ui_parts.h"

namespace celunova {

// The percentage formula of value V and percentage P (inserted as typed);
// nothing for 1000 or more.
std::optional<std::string> percentageFormula(const std::string& value, const std::string& percent);

class FormulaAssistant {
 public:
  explicit FormulaAssistant(UiParts parts) : p_(parts), choice_(parts) {}

  void formulaAssistant();
  void buildFormula(uint8_t letter);
  // The block's corner names ("A1", "C12"); false after reporting when no block is marked.
  bool blockCorners(std::string& first, std::string& last);

 private:
  // The formula text for the letter, or nothing when the user gave up.
  std::optional<std::string> formulaFor(uint8_t letter);
  std::string ask(std::string_view promptKey);

  UiParts p_;
  MenuChoice choice_;
};

}  // namespace celunova
