// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formula_speech.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/formula_words.h"
#include "app/messages.h"
#include "app/sheet_view.h"
#include "console/console.h"
#include "sheet/sheet.h"
#include "speech/speech.h"

namespace celunova {

// Both methods start from the cell under the cursor and answer by voice. One has formulaPhrases
// put the formula into words and speaks each phrase as a separate text; the other has the speech
// layer spell the stored text.
void FormulaSpeech::speakFormulaWords() {
  const TCELULA* cell = p_.sheet.cellAt(p_.view.cursor);
  std::vector<std::string> phrases;
  if (cell && cell->kind == kKindFormula && !cell->text.empty()) {
    // The reader takes the formula without its "="; the emptiness test above keeps substr(1) in
    // range.
    phrases = formulaPhrases(p_.engine, std::string_view(cell->text).substr(1));
  }
  if (phrases.empty()) {
    p_.messages.statusMessage("PLNAOFOR");
    return;
  }
  // One text a phrase: the gap between them is the pause that groups.
  for (const std::string& phrase : phrases) {
    // A waiting key ends the reading between phrases and stays queued for the key loop.
    if (p_.console.keyPressed()) return;
    p_.speech.speakText(phrase);
  }
}

void FormulaSpeech::spellCellText() {
  const TCELULA* cell = p_.sheet.cellAt(p_.view.cursor);
  if (!cell || cell->text.empty()) {
    p_.speech.playBeep();
    return;
  }
  p_.speech.spellText(cell->text);
}

}  // namespace celunova
