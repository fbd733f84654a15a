// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the line editor: the field, the cursor, the selection and the
// key handlers. Private to the editor: the run in line_edit_session.cpp, the
// keys in line_edit_session_keys.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "widgets/line_editor.h"

namespace celunova {

class Console;
class Speech;
class WidgetHooks;

class LineEditSession {
 public:
  LineEditSession(Console& console, Speech& speech, const WidgetHooks& hooks, std::string text,
                  int column, int row, int maxLength, int width, Editable editable);

  int run();
  std::string result() const;

 private:
  // One key; the ending code when the key ends editing.
  std::optional<int> plainKey(uint8_t k);
  std::optional<int> extendedKey(uint8_t code);
  void typeKey(uint8_t k);
  // Whether a deleted character is announced ("_DEL") and spoken.
  enum class DeleteEcho : bool { Silent, Spoken };
  void deleteAt(DeleteEcho echo);
  void deleteSelection();
  void backspace();
  void deleteWord();
  void readWord();
  void moveRight();
  void moveLeft();
  void changeSpeed();
  void openLinkAtCursor();
  void copy();
  void paste();

  void keepCursorVisible();
  void drawVisible();
  void finish();

  uint8_t at(int p) const {
    return p >= 1 && p <= maxLength_ ? static_cast<uint8_t>(text_[p - 1]) : ' ';
  }
  int textLength() const;
  bool hasSelection() const { return selStart_ != 0 && selStart_ != selEnd_; }
  int selFrom() const { return std::min(selStart_, selEnd_); }
  int selTo() const { return std::max(selStart_, selEnd_); }  // exclusive
  void clearSelection() { selStart_ = selEnd_ = 0; }
  void blankField() { text_.assign(maxLength_, ' '); }
  bool blankFromPos() const;

  Console& console_;
  Speech& speech_;
  const WidgetHooks& hooks_;
  const int column_, row_, maxLength_, width_;
  const bool editable_;
  const bool legacyCursor_;
  std::string text_;
  std::string proposed_;
  int pos_ = 1;
  int first_ = 1;
  bool firstKey_ = true;
  int selStart_ = 0;
  int selEnd_ = 0;
  bool previousNoWait_ = false;
};

}  // namespace celunova
