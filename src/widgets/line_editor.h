// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken line editor: the one way a text, a number or a file name is
// typed. It edits one line in place on the console screen, scrolled inside a
// visible width, speaking each move, insertion and deletion, and returns the
// key that ended editing so the caller can act on Enter, Esc, Tab or a
// navigation key. Holds no state between calls.
#pragma once

#include <string>

namespace celunova {

class Console;
class Speech;
class WidgetHooks;

enum class Editable : bool { No, Yes };

class LineEditor {
 public:
  static constexpr int kMaxLength = 2048;

  LineEditor(Console& console, Speech& speech, const WidgetHooks& hooks);

  // Edits `text` at (column, row); on return it holds the text without
  // trailing blanks. The result is the ending key: the plain code (13, 27,
  // 9, 2, 10) or the extended code (72 for Up, 102 for Ctrl+F9, ...).
  int editLine(std::string& text, int column, int row, int maxLength, int width,
               Editable editable = Editable::Yes);
  // The field runs from `column` to column 78.
  int editLineToEdge(std::string& text, int column, int row, int maxLength,
                     Editable editable = Editable::Yes);
  // A line typed at the cursor (255 characters); Esc erases it and gives "".
  void readLine(std::string& text);
  // A decimal integer typed at the cursor; an empty answer or one that is not
  // a decimal integer leaves `value` as it was.
  void readNumber(int& value);

 private:
  Console& console_;
  Speech& speech_;
  const WidgetHooks& hooks_;
};

}  // namespace celunova
