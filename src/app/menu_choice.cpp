// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_choice.h"

#include "app/messages.h"
#include "app/messages_table.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "speech/speech.h"
#include "text/char_classes.h"
#include "widgets/option_list.h"

namespace celunova {

// Asks for one menu choice with a single key, and turns either a typed character or a pick from
// the popup list into the same kind of upper-case letter, so callers switch on one value whichever
// way the user answered.
void MenuChoice::addMessageOption(std::string_view key) {
  p_.options.addMenuOption(key, messageText(key));
}

uint8_t MenuChoice::readChoice(const MenuSpec& menu, ClearBeforeList clear) {
  p_.messages.promptMessage(menu.prompt);
  const ExtendedKey key = p_.speech.readKeyExtended();
  if (clear == ClearBeforeList::Yes) p_.messages.promptMessage();
  if (key.ch != key::kExtended) {
    p_.console.writeLine("");
    return upperAscii(key.ch);
  }
  if (key.code != extended::kUp && key.code != extended::kDown) return 0;
  p_.options.openMenu(p_.console.whereX(), p_.console.whereY(), menu.width, menu.height,
                      menu.backColour);
  for (std::string_view option : menu.options)
    addMessageOption(option);
  const int chosen = p_.options.chooseMenuOption();
  // List positions count from 1 while letters count from 0: with letters "cbpafv", position 3
  // gives 'p', returned as 'P'. A position outside the letters gives the menu's listEsc.
  if (chosen < 1 || chosen > static_cast<int>(menu.letters.size())) return menu.listEsc;
  return upperAscii(static_cast<uint8_t>(menu.letters[static_cast<size_t>(chosen - 1)]));
}

}  // namespace celunova
