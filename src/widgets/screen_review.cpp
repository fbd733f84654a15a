// SPDX-License-Identifier: GPL-3.0-or-later
// Screen review: the review loop and what each key does.
#include "widgets/screen_review.h"

#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "speech/speech.h"
#include "text/char_classes.h"
#include "widgets/widget_hooks.h"

namespace celunova {
// Moves a reading cursor over the screen, one key at a time, until Esc. Each round places the
// cursor at col_ and row_, lets applyKey pass the key to its handler and then has correctCursor
// check the position, so a handler may leave either value out of range. The starting position is
// kept apart in savedCol and savedRow, because the handlers overwrite col_ and row_.
void ScreenReview::screenReview() {
  speech_.playClick();
  const int savedCol = console_.whereX();
  const int savedRow = console_.whereY();
  col_ = savedCol;
  row_ = savedRow;
  for (;;) {
    console_.gotoXY(col_, row_);
    magnifyRow(row_);
    if (!applyKey(console_.readKey())) break;
    correctCursor();
  }
  speech_.playClick();
  speech_.playClick();
  console_.repaintWindow();
  console_.gotoXY(savedCol, savedRow);
}

void ScreenReview::correctCursor() {
  // Column 81, one past the last, is let stand, so Right at column 80 makes no click; 82 goes back
  // to 80.
  correction(col_, 1, 1, 81, kColumns);
  correction(row_, 1, 1, kRows, kRows);
}

void ScreenReview::correction(int& value, int low, int lowTo, int high, int highTo) {
  if (value >= low && value <= high) return;
  value = value < low ? lowTo : highTo;
  speech_.playClick();
}

void ScreenReview::errorSignal() {
  speech_.playClick();
  speech_.playBeep();
  speech_.playClick();
}

// False for Esc, which ends the review.
bool ScreenReview::applyKey(uint8_t key) {
  if (key == key::kEsc) return false;
  if (key == key::kExtended) {
    // An extended key takes two reads; the second has to happen here, or that byte would count as
    // a key of its own.
    applyExtendedKey(console_.readKey());
  } else if (isAsciiLetter(key)) {
    readingCommand(key);
  } else {
    applyControlKey(key);
  }
  return true;
}

void ScreenReview::applyControlKey(uint8_t key) {
  switch (key) {
    case key::kBackspace:
      applyExtendedKey(extended::kLeft);
      break;
    case key::kEnter:
      ++row_;
      col_ = 1;
      speech_.playBeep();
      break;
    case key::kSpace:
      readRow();
      break;
    case key::kTab:
      col_ = field().end + 2;
      if (col_ <= kColumns) {
        speech_.playBeep();
      } else {
        endOfRow();
      }
      break;
    case key::kCtrlK:
    case key::kCtrlL:
      speech_.speakText(std::to_string(row_) + " " + std::to_string(col_));
      break;
    case key::kCtrlC:
      copyScreen();
      break;
    default:
      errorSignal();
      break;
  }
}

void ScreenReview::applyExtendedKey(uint8_t code) {
  switch (code) {
    case extended::kLeft:
      // Speaks the character it moves onto, while Right speaks the one it leaves, so Right and
      // then Left say the same character twice. At column 1 nothing is spoken and correctCursor
      // clicks.
      if (col_ > 1) speech_.speakChar(charAt(col_ - 1, row_));
      --col_;
      break;
    case extended::kRight:
      speech_.speakChar(charAt(col_, row_));
      ++col_;
      break;
    case extended::kHome:
      col_ = 1;
      break;
    case extended::kEnd:
      endOfRow();
      break;
    case extended::kUp:
      col_ = 1;
      // Row 0 is not read; correctCursor turns it back into 1 with a click.
      if (--row_ >= 1) readRow();
      break;
    case extended::kDown:
      col_ = 1;
      speech_.playBeep();
      if (++row_ <= kRows) readRow();
      break;
    case extended::kPgUp:
    case extended::kPgDn:
      row_ = code == extended::kPgUp ? 1 : kRows;
      col_ = 1;
      readRow();
      break;
    case extended::kF1:
      if (!(speech_.voiceActive() && console_.keyPressed())) readNextWord();
      if (col_ > 79) {
        speech_.playBeep();
        endOfRow();
      }
      break;
    case extended::kCtrlRight:
      nextWordKey();
      break;
    case extended::kCtrlLeft:
      previousWordKey();
      break;
    case extended::kShiftTab:
      // Can fall below 1: a field that starts at column 1 gives -1, which becomes 1.
      col_ = field().start - 2;
      speech_.playBeep();
      break;
    case extended::kCtrlF1: {
      const Field f = field();
      readRange(row_, f.start, row_, f.end, Restore::Yes);
      break;
    }
    case extended::kCtrlPgUp:
      goToLetter(Scan::FromTop);
      break;
    case extended::kCtrlPgDn:
      goToLetter(Scan::FromBottom);
      break;
    case extended::kF6:
      goToPosition();
      break;
    case extended::kF5:
      askSearchText();
      break;
    case extended::kCtrlF5:
      search();
      break;
    default:
      errorSignal();
      break;
  }
}

void ScreenReview::nextWordKey() {
  // The limit is tested first, so charAt is not asked for a column past 80. With "ab cd" from
  // column 1, this loop stops at 3 and the next at 4.
  while (col_ <= kColumns && charAt(col_, row_) != ' ')
    ++col_;
  while (col_ <= kColumns && charAt(col_, row_) == ' ')
    ++col_;
  if (col_ > kColumns) {
    speech_.playClick();
    endOfRow();
  } else {
    speech_.playBeep();
  }
}

void ScreenReview::previousWordKey() {
  // Starting one to the left takes the first letter of a word to the word before, and a later
  // letter to the start of its own word: in "ab cd", column 4 leads to 1 and column 5 to 4.
  int col = col_ - 1;
  while (col >= 1 && charAt(col, row_) == ' ')
    --col;
  if (col < 1) {
    col_ = 1;
    speech_.playClick();
    return;
  }
  while (col > 1 && charAt(col - 1, row_) != ' ')
    --col;
  col_ = col;
  speech_.playBeep();
}

void ScreenReview::goToLetter(Scan scan) {
  const bool fromTop = scan == Scan::FromTop;
  for (int i = 0; i < kRows * kColumns; ++i) {
    const int cell = fromTop ? i : kRows * kColumns - 1 - i;
    // Cells count from 0 along the rows: 80 is row 2, column 1, and 1999 is row 25, column 80.
    const int row = cell / kColumns + 1;
    const int col = cell % kColumns + 1;
    if (!isCp1252Letter(charAt(col, row))) continue;
    row_ = row;
    col_ = col;
    readRow();
    return;
  }
  speech_.playClick();
}

}  // namespace celunova
