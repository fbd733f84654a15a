// SPDX-License-Identifier: GPL-3.0-or-later
// Screen review: a reading cursor, separate from the program's cursor, that
// walks whatever is on the 80 x 25 screen by character, word, field, row and
// screen, speaking as it goes; it also searches for a text, jumps to a row and
// column, and copies the screen to the clipboard. The screen is never changed,
// and the program's cursor is put back on Esc. The app creates one
// ScreenReview and calls screenReview() for Ctrl+F9 (and, through
// WidgetHooks::screenReview, for Alt+Ctrl+F9 in the line editor and option
// lists). The last search text is kept between calls.
#pragma once

#include <cstdint>
#include <string>

namespace celunova {

class Console;
class Speech;
class WidgetHooks;

class ScreenReview {
 public:
  ScreenReview(Console& console, Speech& speech, const WidgetHooks& hooks)
      : console_(console), speech_(speech), hooks_(hooks) {}
  ScreenReview(const ScreenReview&) = delete;
  ScreenReview& operator=(const ScreenReview&) = delete;

  // Runs until Esc.
  void screenReview();

  const std::string& searchText() const { return searchText_; }

 private:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  enum class Restore : bool { No, Yes };
  enum class Scan : bool { FromTop, FromBottom };
  struct Field {
    int start, end;
  };

  // screen_review.cpp: the loop and its keys.
  void step();
  bool applyKey(uint8_t key);
  void applyExtendedKey(uint8_t code);
  void applyControlKey(uint8_t key);
  void correctCursor();
  void correction(int& value, int low, int lowTo, int high, int highTo);
  void errorSignal();
  void nextWordKey();
  void previousWordKey();
  // The first (or last) letter on the screen; its row is read.
  void goToLetter(Scan scan);

  // screen_review_commands.cpp: commands that read more keys, and copying.
  void readingCommand(uint8_t first);
  void goToPosition();
  void askSearchText();
  void search();
  void copyScreen();

  // screen_review_reading.cpp: the screen and reading it.
  uint8_t charAt(int col, int row) const;
  uint8_t attrAt(int col, int row) const;
  std::string rowText(int row, int from, int to) const;
  void magnifyRow(int row);
  void endOfRow();
  Field field() const;
  // False when nothing was left to read up to `lastColumn`.
  bool readNextWord(int lastColumn = 80);
  void readRange(int startRow, int startCol, int endRow, int endCol, Restore restore);
  void readStretch(int row, int from, int to, bool& stopped);
  void readRow(Restore restore = Restore::Yes) { readRange(row_, 1, row_, 80, restore); }

  Console& console_;
  Speech& speech_;
  const WidgetHooks& hooks_;
  int row_ = 1;
  int col_ = 1;
  std::string searchText_;
};

// Character classes of screen review, on cp1252 bytes.
bool isReviewWordChar(uint8_t c);
bool isReviewSeparator(uint8_t c);
bool isConsonantOnly(const std::string& text);

}  // namespace celunova
