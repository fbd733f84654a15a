// SPDX-License-Identifier: GPL-3.0-or-later
// Screen review: the commands that read further keys — the two-letter
// reading commands, F6 positioning, F5 search — and copying the screen.
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "speech/speech.h"
#include "text/char_classes.h"
#include "widgets/screen_review.h"

namespace celunova {

// Carries out the review commands that need more than one key, and puts the screen on the
// clipboard. They read the console themselves, so the review loop does not see those keys, and the
// position they leave in row_ and col_ is checked by correctCursor afterwards. askSearchText sets
// searchText_, and search can use it again for the next match.
void ScreenReview::readingCommand(uint8_t first) {
  first = upperAscii(first);
  if (first == 'L') first = 'T';
  if (first != 'F' && first != 'I' && first != 'T') {
    errorSignal();
    return;
  }
  const uint8_t second = upperAscii(console_.readKey());
  // Takes the second half of an extended key, so that it is not run as a command; the pair then
  // ends in the error signal.
  if (second == key::kExtended) console_.readKey();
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
    if (key == key::kExtended) console_.readKey();
    if (key < '0' || key > '9') {
      speech_.playClick();
      speech_.playClick();
      return;
    }
    speech_.speakChar(key);
    digit = key - '0';
  }
  // Set only after four digits, so a broken entry leaves the cursor where it was. 0512 gives row
  // 5, column 12; 9999 is then pulled back to row 25, column 80.
  row_ = digits[0] * 10 + digits[1];
  col_ = digits[2] * 10 + digits[3];
}

void ScreenReview::askSearchText() {
  speech_.speakText("Qual texto");
  std::string text;
  for (;;) {
    const uint8_t key = console_.readKey();
    // Leaves the former search text in place, whereas Enter on an empty entry clears it.
    if (key == key::kEsc) return;
    if (key == key::kEnter) break;
    if (key == key::kExtended) {
      console_.readKey();  // extended keys are not part of a search text
    } else if (key == key::kBackspace) {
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
    // col_ counts from 1 and find from 0, so the search begins one column right of the cursor and
    // a repeat does not stop at the same match. Later rows are searched whole.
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
