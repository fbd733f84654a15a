// SPDX-License-Identifier: GPL-3.0-or-later
// Hearing the cursor cell's formula rather than its result: in words, as a
// person would read it out (Ctrl+Alt+F), or spelled character by character
// exactly as typed (Ctrl+Alt+S). The result is still what F1 and the moves say.
#pragma once

#include "app/ui_parts.h"

namespace celunova {

class FormulaSpeech {
 public:
  explicit FormulaSpeech(UiParts parts) : p_(parts) {}

  // "A célula não tem fórmula" for a cell that holds none.
  void speakFormulaWords();
  // Any cell's text spelled; a tick where there is none.
  void spellCellText();

 private:
  UiParts p_;
};

}  // namespace celunova
