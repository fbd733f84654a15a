// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one choice the way every menu of the sheet does: a prompt on row 2,
// one key, and Up or Down for a popup list of the options. A typed character
// moves the console to the next row; the result is upper-cased.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "app/ui_parts.h"
#include "console/key_codes.h"

namespace celunova {

struct MenuSpec {
  std::string_view prompt;  // message key
  int width;
  int height;
  uint8_t backColour;
  std::initializer_list<std::string_view> options;  // message keys, in list order
  std::string_view letters;                         // one per option
  uint8_t listEsc;                                  // what leaving the list with Esc gives
};

enum class ClearBeforeList : bool { No, Yes };

class MenuChoice {
 public:
  explicit MenuChoice(UiParts parts) : p_(parts) {}

  // The chosen character: a typed one, the letter of a listed option, or
  // 0 for an extended key other than Up and Down.
  uint8_t readChoice(const MenuSpec& menu, ClearBeforeList clear = ClearBeforeList::No);
  // Appends an option to the open popup with the text of its message key.
  void addMessageOption(std::string_view key);

 private:
  UiParts p_;
};

}  // namespace celunova
