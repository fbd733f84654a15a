// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the line editor.
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "speech/speech.h"
#include "text/char_classes.h"
#include "widgets/line_edit_session.h"
#include "widgets/line_words.h"
#include "widgets/widget_hooks.h"

namespace celunova {

// Acts on the keys pressed in the line being edited: plain codes go through plainKey, extended
// ones through extendedKey. A returned code ends editing, while nullopt lets it go on. Both work
// on text_, padded with blanks to maxLength_ characters, and on pos_, a 1-based cursor that may
// stand one past the last cell. Edits therefore drop or add a character at the end to keep that
// length. legacyCursor_ decides whether a move speaks the character passed over or the one landed
// on.
std::optional<int> LineEditSession::plainKey(uint8_t k) {
  switch (k) {
    case key::kEnter:
    case key::kEsc:
    case key::kTab:
    case key::kCtrlB:
    case key::kCtrlEnter:
      return k;
    case key::kCtrlC:
      copy();
      break;
    case key::kCtrlV:
      paste();
      break;
    case key::kBackspace:
      backspace();
      break;
    case key::kCtrlBackspace:
      deleteWord();
      break;
    case key::kCtrlD:
      if (!editable_) break;
      // Filling with blanks instead of erasing keeps the length at maxLength_. With "abcdef" and
      // pos_ 3 the text becomes "ab"; with pos_ at maxLength_ + 1 the range is empty.
      std::fill(text_.begin() + (pos_ - 1), text_.end(), ' ');
      speech_.playRecorded("_APFCPO");
      break;
    case key::kCtrlS:
      if (!editable_) break;
      text_ = text_.substr(pos_ - 1);
      // The cut made the field shorter, so blanks bring it back to maxLength_. "abcdef" at
      // position 3 becomes "cdef", with the cursor on the "c".
      text_.resize(maxLength_, ' ');
      pos_ = 1;
      speech_.playRecorded("_APICPO");
      break;
    case key::kCtrlU:
      if (!editable_) break;
      text_ = proposed_;
      pos_ = 1;
      for (int i = 0; i < 3; ++i)
        speech_.playClickKeepingKeys();
      break;
    case key::kCtrlY:
      if (!editable_) break;
      blankField();
      speech_.playRecorded("_CPOAPA");
      pos_ = 1;
      break;
    case key::kCtrlK:
      speech_.speakText(std::to_string(pos_));
      break;
    case key::kCtrlBackslash:
      speech_.playDtmf(text_);
      break;
    default:
      typeKey(k);
  }
  return std::nullopt;
}

void LineEditSession::typeKey(uint8_t k) {
  const bool printable = k >= key::kSpace;
  // Text waiting in the field is announced by two beeps on the first key, and a printable key then
  // replaces it: "abc" followed by "x" leaves "x". A control code that arrives here beeps but
  // erases nothing.
  if (firstKey_ && !blankFromPos()) {
    speech_.playBeep();
    speech_.playBeep();
    if (printable && editable_) blankField();
  }
  if (!printable || !editable_) return;
  // Past the last cell there is no room, so the key is refused with a click.
  if (pos_ > maxLength_) {
    speech_.playClick();
    return;
  }
  text_.insert(text_.begin() + (pos_ - 1), static_cast<char>(k));
  // The insertion made the field one too long, so the last character falls off: "abcde" in a field
  // of 5 becomes "xabcd" when "x" is typed at the start.
  text_.pop_back();
  // Offset of the cursor from the first visible position. With first_ 4 and pos_ 6 it is 2, so the
  // character goes to column_ + 2; outside the width nothing is written.
  const int cell = pos_ - first_;
  if (cell >= 0 && cell < width_) {
    console_.gotoXY(column_ + cell, row_);
    console_.writeText(std::string(1, static_cast<char>(k)));
  }
  if (speech_.typingEcho()) speech_.speakChar(k);
  ++pos_;
}

void LineEditSession::deleteAt(DeleteEcho echo) {
  if (!editable_ || pos_ > maxLength_) return;
  // Taken before the erase, because afterwards this position holds the next character.
  const uint8_t gone = at(pos_);
  text_.erase(text_.begin() + (pos_ - 1));
  text_.push_back(' ');
  drawVisible();
  if (echo == DeleteEcho::Silent) return;
  if (speech_.speakAll()) speech_.playRecorded("_DEL");
  speech_.speakChar(gone);
}

void LineEditSession::backspace() {
  // Nothing lies to the left; without this check pos_ would drop to 0 and the text index to -1.
  if (pos_ == 1) {
    speech_.playClick();
    return;
  }
  // Stepping back first makes the character on the left the one that deleteAt removes. In a
  // read-only field the cursor still moves.
  --pos_;
  deleteAt(DeleteEcho::Spoken);
}

void LineEditSession::deleteWord() {
  // Inside or just after a word, go back to its start so that the whole word goes. In "abc def
  // ghi" at position 6 the cursor moves to 5, and the count to the next word is 4, which removes
  // "def " and leaves "abc ghi".
  if (pos_ > 1 && at(pos_ - 1) != ' ') pos_ = previousWordStart(text_, pos_).pos;
  // Counted before deleting, since the text shifts under the cursor afterwards. In the blanks
  // after the text the count is zero or negative and nothing is deleted.
  const int count = nextWordStart(text_, pos_).pos - pos_;
  for (int i = 0; i < count; ++i)
    deleteAt(DeleteEcho::Spoken);
}

void LineEditSession::deleteSelection() {
  // selTo() is exclusive. The count is fixed first, then the cursor stays at the start while the
  // following characters slide into its place.
  const int count = selTo() - selFrom();
  pos_ = selFrom();
  if (speech_.speakAll()) speech_.playRecorded("_DEL");
  for (int i = 0; i < count; ++i)
    deleteAt(DeleteEcho::Spoken);
  clearSelection();
}

std::optional<int> LineEditSession::extendedKey(uint8_t code) {
  const Modifiers mods = console_.modifiers();
  switch (code) {
    case extended::kF1:
      // With Alt held, F1 ends editing and hands the caller this code instead of reading a word.
      if (mods.alt) return extended::kCtrlF11;
      readWord();
      break;
    case extended::kF4:
      speech_.setTypingEcho(!speech_.typingEcho());
      // The setting is already switched here, so the recording tells the new state.
      speech_.playRecorded(speech_.typingEcho() ? "_FALACI" : "_FALDLG");
      break;
    case extended::kF8:
      speech_.speakTime();
      break;
    case extended::kF12:
      openLinkAtCursor();
      break;
    case extended::kHome:
      pos_ = 1;
      if (!legacyCursor_) speech_.speakChar(at(pos_));
      break;
    case extended::kLeft:
      moveLeft();
      break;
    case extended::kRight:
      moveRight();
      break;
    case extended::kEnd:
      pos_ = textEnd(text_);
      // In a full field End lands on maxLength_ + 1, where there is no character to speak.
      if (!legacyCursor_ && pos_ <= maxLength_) speech_.speakChar(at(pos_));
      break;
    case extended::kDelete:
      if (hasSelection()) {
        deleteSelection();
      } else if (legacyCursor_) {
        deleteAt(DeleteEcho::Spoken);
      } else {
        deleteAt(DeleteEcho::Silent);
        // After a silent deletion the bar cursor speaks what slid into its cell: deleting at the
        // start of "abc" says "b", where the legacy cursor says "a".
        if (editable_ && pos_ <= maxLength_) speech_.speakChar(at(pos_));
      }
      break;
    case extended::kCtrlF1:
      speech_.speakText(result());
      break;
    case extended::kCtrlF4:
      changeSpeed();
      break;
    case extended::kCtrlF8:
      speech_.speakDate();
      break;
    case extended::kCtrlF9:
      // The review runs only with Alt held; if it reports true, editing goes on, otherwise the key
      // ends it.
      if (!mods.alt || !hooks_.screenReview()) return extended::kCtrlF9;
      break;
    case extended::kCtrlF11:
      speech_.speakBattery();
      break;
    case extended::kCtrlLeft: {
      const WordMove move = previousWordStart(text_, pos_);
      pos_ = move.pos;
      move.hitEdge ? speech_.playClick() : speech_.playBeep();
      break;
    }
    case extended::kCtrlRight: {
      const WordMove move = nextWordStart(text_, pos_);
      pos_ = move.pos;
      move.hitEdge ? speech_.playClick() : speech_.playBeep();
      break;
    }
    case extended::kShiftInsert:
      paste();
      break;
    case extended::kCtrlInsert:
      copy();
      break;
    default:
      // Alt with a digit is swallowed; the remaining unknown codes end editing and go to the
      // caller.
      if (code >= extended::kAlt1 && code <= extended::kAlt0) break;
      return code;
  }
  return std::nullopt;
}

void LineEditSession::readWord() {
  const WordToRead word = nextWordToRead(text_, pos_);
  if (word.how == WordSound::None) {
    speech_.playClick();
    return;
  }
  if (word.how == WordSound::Speak) {
    speech_.speakText(word.text);
  } else {
    speech_.spellText(word.text);
  }
  pos_ = word.next;
}

void LineEditSession::moveLeft() {
  if (pos_ > 1) {
    --pos_;
    speech_.speakChar(at(pos_));
  } else if (legacyCursor_) {
    speech_.playClick();
  } else {
    speech_.speakChar(at(pos_));
  }
}

void LineEditSession::moveRight() {
  const int length = textLength();
  if (pos_ > length) {
    speech_.playClick();
    return;
  }
  // The bar cursor moves and then speaks, the legacy cursor speaks and then moves (below). From
  // the start of "abc" the bar says "b" and the legacy cursor "a", both ending at 2. On the last
  // character the bar stays and repeats it.
  if (!legacyCursor_ && pos_ < length) ++pos_;
  const uint8_t c = at(pos_);
  if (isWordLetter(c) && console_.modifiers().alt) {
    speech_.playRecorded("_FON" + std::to_string(c));
  } else {
    speech_.speakChar(c);
  }
  if (legacyCursor_) ++pos_;
}

void LineEditSession::changeSpeed() {
  speech_.playRecorded("_VELOC");
  uint8_t k = 0;
  // Reads until no key is waiting, so the last key of a burst decides.
  do {
    k = console_.readKey();
    speech_.speakChar(k);
  } while (console_.keyPressed());
  if (k == key::kEsc || k == key::kEnter) return;
  // Read before shutdown and passed to the restart, so the speed changes and the folder stays.
  const std::string folder = speech_.programSoundFolder();
  speech_.shutdownSpeech();
  speech_.initSpeech(k - '0', folder);
}

void LineEditSession::openLinkAtCursor() {
  const std::string word = linkWordAt(text_, pos_);
  if (word.empty()) {
    speech_.playClick();
  } else {
    speech_.openLink(word);
  }
}

void LineEditSession::copy() {
  if (hasSelection()) {
    console_.copyToClipboard(text_.substr(selFrom() - 1, selTo() - selFrom()));
  } else {
    console_.copyToClipboard(result() + "\r\n");
  }
}

void LineEditSession::paste() {
  if (!editable_) return;
  std::string pasted;
  console_.pasteFromClipboard(pasted, static_cast<size_t>(maxLength_) + 1);
  // Keeps the first line: "XY\r\nZ" gives "XY". Without a line end find_first_of returns npos and
  // substr keeps it all.
  pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
  if (firstKey_) {
    speech_.playBeep();
    speech_.playBeep();
    blankField();
  }
  if (hasSelection()) {
    pos_ = selFrom();
  } else {
    // An empty selection at the cursor lets the replace below serve as a plain insertion.
    selStart_ = selEnd_ = pos_;
  }
  const int from = selFrom();
  text_.replace(from - 1, selTo() - from, pasted);
  // Cuts what overflows or pads what is short, restoring the fixed length.
  text_.resize(maxLength_, ' ');
  selStart_ = from;
  // The pasted text becomes the selection, its end held to one past the field. Pasting "123456"
  // over positions 2 and 3 of a field of 5 gives min(2 + 6, 6) = 6.
  selEnd_ = std::min(from + static_cast<int>(pasted.size()), maxLength_ + 1);
}

}  // namespace celunova
