// SPDX-License-Identifier: GPL-3.0-or-later
// Screen review: what the screen holds and how it is read aloud.
#include <cstring>

#include "console/console.h"
#include "speech/speech.h"
#include "text/char_classes.h"
#include "widgets/screen_review.h"
#include "widgets/widget_hooks.h"

namespace celunova {
namespace {

// A run of one repeated sign is read as at most this many signs.
constexpr size_t kMaxRepeats = 3;

}  // namespace

// Accented letters belong to their word: "opções" is one word, not "op", "ç", ...
bool isReviewWordChar(uint8_t c) {
  return isCp1252Letter(c) || isDigit(c);
}

// Codes 176..223 drew the lines and boxes of the suite's old screens; the
// cp1252 capitals among them (À..ß) are letters and split no field.
bool isReviewSeparator(uint8_t c) {
  return c == '!' || c == ':' || c == '?' || c == '|' ||
         (c >= 176 && c <= 223 && !isCp1252Letter(c));
}

bool isConsonantOnly(const std::string& text) {
  static constexpr const char* kConsonants = "BCDFGHJKLMNPQRSTVWXYZbcdfghjklmnpqrstvwxyz";
  for (const char c : text) {
    if (c == '\0' || !std::strchr(kConsonants, c)) return false;
  }
  return !text.empty();
}

uint8_t ScreenReview::charAt(int col, int row) const {
  if (col < 1 || col > kColumns || row < 1 || row > kRows) return ' ';
  return console_.screenCharAt(col, row);
}

uint8_t ScreenReview::attrAt(int col, int row) const {
  if (col < 1 || col > kColumns || row < 1 || row > kRows) return 0;
  return console_.screenAttrAt(col, row);
}

std::string ScreenReview::rowText(int row, int from, int to) const {
  std::string text;
  for (int col = from; col <= to; ++col)
    text += static_cast<char>(charAt(col, row));
  return text;
}

void ScreenReview::magnifyRow(int row) {
  const std::string text = rowText(row, 1, kColumns);
  const size_t lead = text.find_first_not_of(' ');
  const int blanks = lead == std::string::npos ? kColumns : static_cast<int>(lead);
  const int pos = col_ - blanks;
  hooks_.magnify(std::string_view(text).substr(static_cast<size_t>(blanks)), pos > 0 ? pos : 1);
}

void ScreenReview::endOfRow() {
  int last = kColumns;
  while (last >= 1 && charAt(last, row_) == ' ')
    --last;
  col_ = last + 1;
}

ScreenReview::Field ScreenReview::field() const {
  const uint8_t attr = attrAt(col_, row_);
  const auto inField = [&](int col) {
    return attrAt(col, row_) == attr && !isReviewSeparator(charAt(col, row_));
  };
  int start = col_;
  while (start >= 1 && inField(start))
    --start;
  int end = col_;
  while (end <= kColumns && inField(end))
    ++end;
  return {start + 1, end - 1};
}

bool ScreenReview::readNextWord(int lastColumn) {
  while (col_ < kColumns && charAt(col_, row_) == ' ')
    ++col_;
  // The last column is read too, or a row's final character would never be heard.
  if (col_ > kColumns || col_ > lastColumn || charAt(col_, row_) == ' ') return false;
  const uint8_t first = charAt(col_, row_);
  std::string text(1, static_cast<char>(first));
  const auto take = [&] {
    ++col_;
    console_.gotoXY(col_, row_);
  };
  take();
  if (isReviewWordChar(first)) {
    while (col_ <= lastColumn && isReviewWordChar(charAt(col_, row_))) {
      text += static_cast<char>(charAt(col_, row_));
      take();
    }
  } else {
    while (col_ <= lastColumn && charAt(col_, row_) == first) {
      if (text.size() < kMaxRepeats) text += static_cast<char>(first);
      take();
    }
  }
  if (text.size() >= 2 && isConsonantOnly(text)) {
    speech_.spellText(text);
  } else {
    speech_.speakText(text);
  }
  return true;
}

void ScreenReview::readStretch(int row, int from, int to, bool& stopped) {
  magnifyRow(row);
  row_ = row;
  col_ = from;
  if (speech_.voiceActive()) {
    std::string text = rowText(row, from, to);
    text.erase(text.find_last_not_of(' ') + 1);
    speech_.speakText(text);
    col_ = to + 1;
  } else {
    while (col_ <= to && !console_.keyPressed() && readNextWord(to)) {
    }
  }
  stopped = console_.keyPressed();
  if (!stopped) speech_.playBeep();
}

void ScreenReview::readRange(int startRow, int startCol, int endRow, int endCol, Restore restore) {
  if (startRow == endRow && endCol < startCol) {
    speech_.playClick();
    return;
  }
  const int savedRow = row_;
  const int savedCol = col_;
  bool stopped = false;
  for (int row = startRow; row <= endRow && !stopped; ++row)
    readStretch(row, row == startRow ? startCol : 1, row == endRow ? endCol : kColumns, stopped);
  if (console_.keyPressed()) speech_.stopSpeech();
  if (endCol >= kColumns) endOfRow();
  if (restore == Restore::Yes) {
    row_ = savedRow;
    col_ = savedCol;
  }
}

}  // namespace celunova
