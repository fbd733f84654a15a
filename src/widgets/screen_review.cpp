// SPDX-License-Identifier: GPL-3.0-or-later
// Screen review: the review loop and what each key does.
#include "widgets/screen_review.h"

#include <string>

#include "console/console.h"
#include "speech/speech.h"
#include "text/char_classes.h"
#include "widgets/widget_hooks.h"

namespace celunova {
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
  if (key == kEsc) return false;
  if (key == 0) {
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
    case 8:
      applyExtendedKey(75);
      break;
    case 13:
      ++row_;
      col_ = 1;
      speech_.playBeep();
      break;
    case 32:
      readRow();
      break;
    case 9:
      col_ = field().end + 2;
      if (col_ <= kColumns) {
        speech_.playBeep();
      } else {
        endOfRow();
      }
      break;
    case 11:
    case 12:
      speech_.speakText(std::to_string(row_) + " " + std::to_string(col_));
      break;
    case 3:
      copyScreen();
      break;
    default:
      errorSignal();
      break;
  }
}

void ScreenReview::applyExtendedKey(uint8_t code) {
  switch (code) {
    case 75:
      if (col_ > 1) speech_.speakChar(charAt(col_ - 1, row_));
      --col_;
      break;
    case 77:
      speech_.speakChar(charAt(col_, row_));
      ++col_;
      break;
    case 71:
      col_ = 1;
      break;
    case 79:
      endOfRow();
      break;
    case 72:
      col_ = 1;
      if (--row_ >= 1) readRow();
      break;
    case 80:
      col_ = 1;
      speech_.playBeep();
      if (++row_ <= kRows) readRow();
      break;
    case 73:
    case 81:
      row_ = code == 73 ? 1 : kRows;
      col_ = 1;
      readRow();
      break;
    case 59:
      if (!(speech_.voiceActive() && console_.keyPressed())) readNextWord();
      if (col_ > 79) {
        speech_.playBeep();
        endOfRow();
      }
      break;
    case 116:
      nextWordKey();
      break;
    case 115:
      previousWordKey();
      break;
    case 15:
      col_ = field().start - 2;
      speech_.playBeep();
      break;
    case 94: {
      const Field f = field();
      readRange(row_, f.start, row_, f.end, Restore::Yes);
      break;
    }
    case 132:
      goToLetter(Scan::FromTop);
      break;
    case 118:
      goToLetter(Scan::FromBottom);
      break;
    case 64:
      goToPosition();
      break;
    case 63:
      askSearchText();
      break;
    case 98:
      search();
      break;
    default:
      errorSignal();
      break;
  }
}

void ScreenReview::nextWordKey() {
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
    const int row = cell / kColumns + 1;
    const int col = cell % kColumns + 1;
    if (!isAsciiLetter(charAt(col, row))) continue;
    row_ = row;
    col_ = col;
    readRow();
    return;
  }
  speech_.playClick();
}

}  // namespace celunova
