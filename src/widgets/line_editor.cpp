// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/line_editor.h"

#include <algorithm>

#include "console/console.h"
#include "console/key_codes.h"
#include "settings/settings.h"
#include "speech/speech.h"
#include "widgets/line_edit_session.h"
#include "widgets/widget_hooks.h"

namespace celunova {

// Fits a requested field to the screen, runs a LineEditSession over it and gives back the text and
// the ending key. editLineToEdge, readLine and readNumber all come down to editLine, and the last
// two start at the console cursor and finish by moving to a new line.
LineEditor::LineEditor(Console& console, Speech& speech, const WidgetHooks& hooks)
    : console_(console), speech_(speech), hooks_(hooks) {}

int LineEditor::editLine(std::string& text, int column, int row, int maxLength, int width,
                         Editable editable) {
  column = std::clamp(column, 1, kScreenColumns);
  row = std::clamp(row, 1, kScreenRows);
  maxLength = std::clamp(maxLength, 0, kMaxLength);
  // A field never runs past the row; on the last row it also spares the
  // bottom-right cell, whose writing would scroll the screen.
  width = std::clamp(width, 0, std::min(maxLength, kScreenColumns + 1 - column));
  // A field of 80 from column 1 shrinks to 79 here. The width is at least 1 when this holds, so it
  // cannot turn negative.
  if (row == kScreenRows && column + width > kScreenColumns) --width;
  LineEditSession session(console_, speech_, hooks_, text, column, row, maxLength, width, editable);
  const int key = session.run();
  // Stored whatever key ended the session, Esc included.
  text = session.result();
  return key;
}

int LineEditor::editLineToEdge(std::string& text, int column, int row, int maxLength,
                               Editable editable) {
  // From column 10 this gives 69 cells, 10 to 78. Beyond column 79 it is negative and editLine
  // raises it to 0.
  return editLine(text, column, row, maxLength, 79 - column, editable);
}

void LineEditor::readLine(std::string& text) {
  text.clear();
  const int col = console_.whereX();
  const int row = console_.whereY();
  if (editLineToEdge(text, col, row, 255) == key::kEsc) {
    // The blanks must be written before the text is cleared, since its size tells how many are
    // needed.
    console_.writeText(std::string(text.size(), ' '));
    text.clear();
  }
  console_.writeLine("");
}

void LineEditor::readNumber(int& value) {
  std::string text;
  editLineToEdge(text, console_.whereX(), console_.whereY(), 255);
  const size_t from = text.find_first_not_of(' ');
  // Leading blanks are skipped here; passing the current value as the fallback keeps it when the
  // text is no number.
  if (from != std::string::npos) value = settingNumber(text.substr(from), value);
  console_.writeLine("");
}

}  // namespace celunova
