// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/line_edit_session.h"

#include <algorithm>

#include "console/console.h"
#include "console/key_codes.h"
#include "speech/speech.h"
#include "widgets/line_words.h"
#include "widgets/widget_hooks.h"

namespace celunova {

// Runs one edit of a text field on a console row, from the first drawing to the key that ends it.
// Positions count from 1, and the text is kept padded with spaces to maxLength_, which the drawing
// and the cursor tests rely on. run loops over scrolling, drawing, reading a key and passing it to
// plainKey or extendedKey, until a handler returns an ending code. finish then redraws the field
// and restores the speech mode, and result gives the text without its padding.
LineEditSession::LineEditSession(Console& console, Speech& speech, const WidgetHooks& hooks,
                                 std::string text, int column, int row, int maxLength, int width,
                                 Editable editable)
    : console_(console),
      speech_(speech),
      hooks_(hooks),
      column_(column),
      row_(row),
      maxLength_(maxLength),
      width_(width),
      editable_(editable == Editable::Yes),
      legacyCursor_(console.video().underlineCaret),
      text_(std::move(text)) {
  text_.resize(maxLength_, ' ');
  proposed_ = text_;
}

int LineEditSession::textLength() const {
  return textEnd(text_) - 1;
}

bool LineEditSession::blankFromPos() const {
  // The cursor may stand one past the last character, where nothing follows and the field counts
  // as blank.
  return pos_ > maxLength_ ||
         text_.find_first_not_of(' ', static_cast<size_t>(pos_ - 1)) == std::string::npos;
}

std::string LineEditSession::result() const {
  // Trailing spaces can't be told from padding, so typed ones are dropped too; leading and inner
  // spaces stay.
  const size_t last = text_.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text_.substr(0, last + 1);
}

int LineEditSession::run() {
  previousNoWait_ = speech_.noWait();
  speech_.setNoWait(true);
  for (;;) {
    keepCursorVisible();
    hooks_.magnify(text_, pos_);
    drawVisible();
    // Placed after drawing, which moves the console's cursor. With column 5, first_ 3 and pos_ 7
    // it lands in column 9.
    console_.gotoXY(column_ + pos_ - first_, row_);
    uint8_t key = console_.readKey();
    speech_.stopSpeech();
    const bool shift = console_.modifiers().shift;
    std::optional<int> ending;
    if (key != key::kExtended) {
      // Ctrl+C and Ctrl+V reach plainKey with the selection intact; other plain keys clear it
      // first.
      if (key != key::kCtrlC && key != key::kCtrlV) clearSelection();
      ending = plainKey(key);
    } else {
      const uint8_t code = console_.readKey();
      // These codes carry a character, which follows them.
      if (code == extended::kAltQ || code == extended::kAltW || code == extended::kAltE) {
        key = console_.readKey();
        clearSelection();
        ending = plainKey(key);
      } else {
        if (!shift && code != extended::kShiftInsert && code != extended::kCtrlInsert) {
          clearSelection();
        }
        // The first shifted key anchors the selection before the cursor moves, and the end is set
        // after. Going from 4 to 5 gives 4 and 5, which covers character 4 because the end is
        // exclusive.
        if (shift && selStart_ == 0) selStart_ = selEnd_ = pos_;
        ending = extendedKey(code);
        if (shift) selEnd_ = pos_;
      }
    }
    // Cleared only after the handler has run, so the handler of the first key still sees it as
    // true.
    firstKey_ = false;
    if (ending) {
      finish();
      return *ending;
    }
  }
}

void LineEditSession::keepCursorVisible() {
  if (pos_ < first_) first_ = pos_;
  // The cursor may rest one cell past the visible part: with width 10 and first_ 1, position 11
  // doesn't scroll, while 12 moves first_ to 2.
  if (first_ + width_ < pos_) first_ = pos_ - width_;
}

void LineEditSession::drawVisible() {
  console_.gotoXY(column_, row_);
  const std::string visible = text_.substr(first_ - 1, width_);
  const int visFrom = first_;
  const int visTo = first_ + static_cast<int>(visible.size());
  if (hasSelection() && selFrom() < visTo && selTo() > visFrom) {
    const uint8_t attr = console_.textAttribute();
    // Clips the selection to the visible part. With first_ 3, width 5 and a selection from 2 to 6,
    // a is 0 and b is 3, so three cells are coloured.
    const int a = std::max(selFrom(), visFrom) - visFrom;
    const int b = std::min(selTo(), visTo) - visFrom;
    console_.writeText(visible.substr(0, a));
    console_.setBackColor(8);
    console_.writeText(visible.substr(a, b - a));
    console_.setTextAttribute(attr);
    console_.writeText(visible.substr(b));
  } else {
    console_.writeText(visible);
  }
  if (visible.size() < static_cast<size_t>(kScreenColumns)) console_.clearToEndOfLine();
}

void LineEditSession::finish() {
  console_.repaintWindow();
  console_.gotoXY(column_, row_);
  // Shows the field from its beginning, however far it was scrolled.
  console_.writeText(text_.substr(0, width_));
  console_.gotoXY(column_, row_);
  speech_.setNoWait(false);
  speech_.stopSpeech();
  // The caller's mode comes back last, after speech has been stopped with no-wait off.
  speech_.setNoWait(previousNoWait_);
}

}  // namespace celunova
