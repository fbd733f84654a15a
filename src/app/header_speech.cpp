// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/header_speech.h"

#include <string>

#include "app/cell_speech.h"
#include "app/messages.h"
#include "app/number_text.h"
#include "app/sheet_view.h"
#include "settings/settings.h"
#include "sheet/sheet.h"
#include "speech/speech.h"
#include "text/blanks.h"
#include "text/char_classes.h"

namespace celunova {

// Remembers a title row, a label column and the place last announced, and speaks headings when the
// cursor leaves that place. The settings or the cursor supply the corner; announceMove compares
// old and new places and leaves the speaking to speakTitleCell.
void HeaderSpeech::start(Settings& settings) {
  on_ = settingIsYes(settings.readSetting("CELUNOVA", "TITULOS"));
  titleRow_ =
      parseWholeNumber(settings.readSetting("CELUNOVA", "LINHATITULOS"), 1, kSheetRows).value_or(1);
  const std::string col(trimBlanks(settings.readSetting("CELUNOVA", "COLUNAROTULOS")));
  // A single letter in either case counts, so "c" gives 3; empty or longer text falls back to
  // column 1.
  labelCol_ = col.size() == 1 && isAsciiLetter(col[0]) ? upperAscii(col[0]) - 'A' + 1 : 1;
}

void HeaderSpeech::toggle() {
  on_ = !on_;
  messages_.statusMessage(on_ ? "PLTITLIG" : "PLTITDES");
}

void HeaderSpeech::takeCursorAsCorner() {
  titleRow_ = view_.cursor.row;
  labelCol_ = view_.cursor.col;
  on_ = true;
  messages_.statusMessage("PLTITDEF");
}

void HeaderSpeech::announceMove() {
  const CellPlace from = lastSpoken_;
  const CellPlace to = view_.cursor;
  // Recorded even while switched off, so switching on later does not announce old moves.
  lastSpoken_ = to;
  if (!on_) return;
  // With the corner at A1, going from B2 to C3 says A3, then C1.
  if (to.row != from.row && to.col > labelCol_) speakTitleCell({labelCol_, to.row});
  if (to.col != from.col && to.row > titleRow_) speakTitleCell({to.col, titleRow_});
}

void HeaderSpeech::speakTitleCell(CellPlace place) {
  const TCELULA* cell = sheet_.cellAt(place);
  if (!cell) return;
  const std::string text = spokenCellText(*cell);
  // A cell with nothing but blanks to say is passed over in silence.
  if (!trimBlanks(text).empty()) speech_.speakText(text);
}

}  // namespace celunova
