// SPDX-License-Identifier: MIT
// Screen review: the review loop and what each key does.
#include "widgets/screen_review.h"

#include <string>

#include "console/console.h"
#include "speech/speech.h"
#include "widgets/widget_hooks.h"

namespace celunova {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr uint8_t kEsc = 27;

bool isLetter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

uint8_t upper(uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

}  // namespace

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
  } else if (isLetter(key)) {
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
      firstLetter();
      break;
    case 118:
      lastLetter();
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

void ScreenReview::firstLetter() {
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kColumns; ++col) {
      if (!isLetter(charAt(col, row))) continue;
      row_ = row;
      col_ = col;
      readRow();
      return;
    }
  }
  speech_.playClick();
}

void ScreenReview::lastLetter() {
  for (int row = kRows; row >= 1; --row) {
    for (int col = kColumns; col >= 1; --col) {
      if (!isLetter(charAt(col, row))) continue;
      row_ = row;
      col_ = col;
      readRow();
      return;
    }
  }
  speech_.playClick();
}

void ScreenReview::readingCommand(uint8_t first) {
  first = upper(first);
  if (first == 'L') first = 'T';
  if (first != 'F' && first != 'I' && first != 'T') {
    errorSignal();
    return;
  }
  const uint8_t second = upper(console_.readKey());
  if (second == 0) console_.readKey();
  const Field f = field();
  const int row = row_;
  const int col = col_;
  switch (first << 8 | second) {
    case 'I' << 8 | 'T':
      return readRange(1, 1, row, col - 1, row == 1 ? Restore::Yes : Restore::No);
    case 'I' << 8 | 'L':
      return readRange(row, 1, row, col - 1, Restore::Yes);
    case 'I' << 8 | 'C':
      return readRange(row, f.start, row, col, Restore::Yes);
    case 'T' << 8 | 'T':
      return readRange(1, 1, kRows, kColumns, Restore::No);
    case 'T' << 8 | 'L':
      return readRange(row, 1, row, kColumns, Restore::Yes);
    case 'T' << 8 | 'C':
      return readRange(row, f.start, row, f.end, Restore::Yes);
    case 'F' << 8 | 'T':
      return readRange(row, col, kRows, kColumns, row == kRows ? Restore::Yes : Restore::No);
    case 'F' << 8 | 'L':
      return readRange(row, col, row, kColumns, Restore::Yes);
    case 'F' << 8 | 'C':
      return readRange(row, col, row, f.end, Restore::Yes);
    default:
      errorSignal();
  }
}

void ScreenReview::goToPosition() {
  speech_.speakText("Entre linha e coluna");
  int digits[4];
  for (int& digit : digits) {
    const uint8_t key = console_.readKey();
    if (key == 0) console_.readKey();
    if (key < '0' || key > '9') {
      speech_.playClick();
      speech_.playClick();
      return;
    }
    speech_.speakChar(key);
    digit = key - '0';
  }
  row_ = digits[0] * 10 + digits[1];
  col_ = digits[2] * 10 + digits[3];
}

void ScreenReview::askSearchText() {
  speech_.speakText("Qual texto");
  std::string text;
  for (;;) {
    const uint8_t key = console_.readKey();
    if (key == kEsc) return;
    if (key == 13) break;
    if (key == 0) {
      console_.readKey();  // extended keys are not part of a search text
    } else if (key == 8) {
      if (text.empty()) continue;
      const uint8_t removed = static_cast<uint8_t>(text.back());
      text.pop_back();
      speech_.playRecorded("_DEL");
      speech_.speakChar(removed);
    } else {
      text += static_cast<char>(key);
      speech_.speakChar(key);
    }
  }
  searchText_ = text;
  search();
}

void ScreenReview::search() {
  const int startRow = row_;
  const size_t fromColumn = static_cast<size_t>(col_);
  for (int row = startRow; !searchText_.empty() && row <= kRows; ++row) {
    const std::string text = rowText(row, 1, kColumns);
    const size_t at = text.find(searchText_, row == startRow ? fromColumn : 0);
    if (at == std::string::npos) continue;
    row_ = row;
    col_ = static_cast<int>(at) + 1;
    speech_.playBeep();
    return;
  }
  speech_.playClick();
  speech_.playClick();
}

void ScreenReview::copyScreen() {
  std::string text;
  for (int row = 1; row <= kRows; ++row)
    text += rowText(row, 1, kColumns) + "\r\n";
  console_.copyToClipboard(text);
}

}  // namespace celunova
