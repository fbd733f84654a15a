// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser's list window: drawing, scrolling, the keys, marking and search.
#include <algorithm>

#include "console/console.h"
#include "console/key_codes.h"
#include "settings/settings.h"
#include "speech/speech.h"
#include "speech/text_case.h"
#include "widgets/file_chooser.h"
#include "widgets/widget_hooks.h"

namespace celunova {
namespace {

// Runs the list window: draws entries, moves, marks, searches and speaks the current one.
// fileListLoop sets current_ and calls innerLoop, which speaks an entry, reads a key and hands it
// to applyKey until that reports Ended; fileListLoop then acts on Esc, Tab and Enter and starts
// innerLoop again for other keys. current_ may stand one place outside the list, at -1 or count(),
// so code that reads the current entry checks valid() first.
constexpr int kListBackground = 6;
constexpr int kNameColour = 15;
constexpr int kFolderColour = 3;
constexpr int kSelectedColour = 2;
constexpr int kCurrentColour = 14;

}  // namespace

int FileChooser::stateColour(int i) const {
  const TMySearchRec& e = list_[static_cast<size_t>(i)];
  // A mark hides the folder colour.
  if (e.selected) return kSelectedColour;
  return (e.attributes & kAttrFolder) ? kFolderColour : kNameColour;
}

void FileChooser::drawEntry(int i, int colour) {
  // Entries outside the window are skipped, so a caller must scroll before drawing.
  if (!valid(i) || i < firstVisible_ || i >= firstVisible_ + rows()) return;
  std::string line = prefix_ + list_[static_cast<size_t>(i)].name;
  // Pads a short name, erasing what the row showed before, and cuts a long one at the window's
  // edge.
  line.resize(static_cast<size_t>(right_ - left_ + 1), ' ');
  console_.gotoXY(left_, top_ + i - firstVisible_);
  console_.setBackColor(kListBackground);
  console_.setTextColor(colour);
  console_.writeText(line);
}

void FileChooser::drawVisible() {
  for (int i = firstVisible_; i < firstVisible_ + rows(); ++i) {
    console_.setTextColor(kNameColour);
    console_.setBackColor(kListBackground);
    if (valid(i)) drawEntry(i, stateColour(i));
  }
}

void FileChooser::scrollTo(int i, Redraw redraw) {
  const int before = firstVisible_;
  while (i < firstVisible_)
    --firstVisible_;
  // With 5 rows showing entries 0 to 4, entry 7 moves the first row to 3; the second test stops
  // the window at the list's last entry.
  while (i > firstVisible_ + rows() - 1 && firstVisible_ + rows() - 1 < count() - 1) {
    ++firstVisible_;
  }
  if (redraw == Redraw::Always || firstVisible_ != before) drawVisible();
}

int FileChooser::fileListLoop(int start) {
  if (list_.empty()) return -1;
  current_ = start;
  for (;;) {
    const uint8_t key = static_cast<uint8_t>(innerLoop());
    console_.repaintWindow();
    const bool past = !valid(current_);
    if (!past && key != key::kEsc) {
      drawEntry(current_, kCurrentColour);
      console_.setTextColor(kNameColour);
    }
    if (key == key::kEsc) return -1;
    if (key == key::kTab) return -2;
    // Enter beyond either end picks nothing.
    if (key == key::kEnter) return past ? -1 : current_;
  }
}

// Returns the plain key that ended it (0 for an extended one).
int FileChooser::innerLoop() {
  // Needs a list with entries, which fileListLoop has checked; coming back from beyond an end
  // lands on the nearest entry.
  current_ = std::clamp(current_, 0, count() - 1);
  scrollTo(current_, Redraw::Always);
  bool firstPass = true;  // acts as a key without effect: the entry is spoken
  uint8_t key = 0, code = 0;
  bool shift = false;
  for (;;) {
    // Reset in each round, so spelling lasts for one key.
    Spoken spoken = Spoken::Name;
    // Takes the highlight off before the key moves current_.
    if (valid(current_)) drawEntry(current_, stateColour(current_));
    if (!firstPass && applyKey(key, code, shift, spoken) == Inner::Ended) return key;
    firstPass = false;
    // A further step outwards stays at -1 or count(), so one step back reaches the first or last
    // entry.
    current_ = std::clamp(current_, -1, count());
    if (!valid(current_)) {
      speech_.playClick();
      console_.gotoXY(right_, bottom_);
      hooks_.magnify("", 0);
    } else {
      const TMySearchRec& entry = list_[static_cast<size_t>(current_)];
      scrollTo(current_, Redraw::IfScrolled);
      hooks_.magnify(entry.name, 0);
      drawEntry(current_, kCurrentColour);
      console_.gotoXY(left_, top_ + current_ - firstVisible_);
      if (spoken == Spoken::LongSpelled) {
        speech_.spellText(entry.name);
      } else if (spoken == Spoken::ShortSpelled) {
        speech_.spellText(entry.shortName);
      } else {
        if (entry.selected) speech_.playClick();
        speech_.speakText(entry.name);
      }
    }
    // A key cuts the waiting short, and the speech is stopped once the key is read.
    while (speech_.isSpeaking() && !console_.keyPressed())
      console_.delay(10);
    key = console_.readKey();
    // An extended key comes as two bytes; leaving the second unread would make it act as a key of
    // its own.
    code = key == key::kExtended ? console_.readKey() : 0;
    shift = console_.modifiers().shift;
    speech_.stopSpeech();
  }
}

FileChooser::Inner FileChooser::applyKey(uint8_t key, uint8_t code, bool shift, Spoken& spoken) {
  if (key != key::kExtended) {
    TMySearchRec* entry = valid(current_) ? &list_[static_cast<size_t>(current_)] : nullptr;
    switch (key) {
      case ' ':
        if (entry) entry->selected = !entry->selected;
        return Inner::Continue;
      case '*':
      case '/':
        markRange(0, count() - 1, key == '*');
        // Marks can change on rows other than the current one.
        drawVisible();
        return Inner::Continue;
      case '+':
      case '-':
        if (entry) entry->selected = key == '+';
        return Inner::Continue;
      default:
        return Inner::Ended;
    }
  }
  switch (code) {
    case extended::kDown:
    case extended::kUp:
    case extended::kPgDn:
    case extended::kPgUp:
      applyShiftMove(code, shift);
      break;
    case extended::kHome:
    case extended::kCtrlPgUp:
    case extended::kCtrlHome:
      if (shift && valid(current_)) {
        // With Shift, Ctrl+Home marks from the top to here, while Home and Ctrl+PgUp unmark; among
        // the End keys it is Ctrl+End that unmarks.
        markRange(0, current_, code == extended::kCtrlHome);
        speech_.playClick();
        drawVisible();
      }
      current_ = 0;
      break;
    case extended::kEnd:
    case extended::kCtrlPgDn:
    case extended::kCtrlEnd:
      if (shift && valid(current_)) {
        markRange(current_, count() - 1, code != extended::kCtrlEnd);
        speech_.playClick();
        drawVisible();
      }
      current_ = count() - 1;
      break;
    case extended::kRight:
      spoken = Spoken::LongSpelled;
      break;
    case extended::kLeft:
      spoken = Spoken::ShortSpelled;
      break;
    case extended::kF5:
    case extended::kCtrlF5:
      search(code == extended::kCtrlF5, shift);
      break;
    default:
      return Inner::Ended;
  }
  return Inner::Continue;
}

// Moves one entry, or up to ten for a page, stopping just outside the list. With Shift, down marks
// both the entry left and the one reached, and up unmarks only the one left: Shift+Down from 2
// marks 2 and 3, then Shift+Up from 3 unmarks 3.
void FileChooser::applyShiftMove(uint8_t code, bool shift) {
  const bool down = code == extended::kDown || code == extended::kPgDn;
  const int steps = (code == extended::kPgDn || code == extended::kPgUp) ? 10 : 1;
  for (int n = 0; n < steps; ++n) {
    if (shift && valid(current_)) {
      TMySearchRec& entry = list_[static_cast<size_t>(current_)];
      // Sounds only on a change: in a page down with Shift, the later steps find their entry
      // marked already and stay quiet.
      if (down && !entry.selected) speech_.playClick();
      if (!down && entry.selected) speech_.playBeep();
      entry.selected = down;
    }
    current_ += down ? 1 : -1;
    if (!valid(current_)) return;
    if (shift && down) list_[static_cast<size_t>(current_)].selected = true;
  }
}

void FileChooser::markRange(int from, int to, bool selected) {
  for (int i = std::max(from, 0); i <= to && valid(i); ++i) {
    list_[static_cast<size_t>(i)].selected = selected;
  }
}

void FileChooser::search(bool again, bool contains) {
  std::string text = lastSearch_;
  if (!again) {
    speech_.playRecorded("_BUSCAR");
    // Giving up keeps the earlier search text.
    if (!readSearchText(text)) return;
    lastSearch_ = text;
  }
  if (text.empty()) return;
  const std::string wanted = upperNoAccents(text);
  // Starts after the current entry and does not wrap; from -1 it starts at 0. Without a match
  // current_ stays.
  for (int i = std::max(current_ + 1, 0); i < count(); ++i) {
    const std::string name = upperNoAccents(list_[static_cast<size_t>(i)].name);
    if (contains ? name.find(wanted) != std::string::npos : name.starts_with(wanted)) {
      speech_.playRecorded("_ACHEI");
      current_ = i;
      return;
    }
  }
  speech_.playRecorded("_NAOACH");
}

// False when the user gave up (Esc or nothing typed).
bool FileChooser::readSearchText(std::string& text) {
  text.clear();
  const bool echo = settingIsYes(settings_.readSettingDefault("AUDIRA", "FALANDO", "SIM"));
  for (;;) {
    const uint8_t k = console_.readKey();
    if (k == key::kExtended) {
      // The second byte must be taken out, or it would be read as a typed character.
      console_.readKey();
      speech_.playClick();
    } else if (k == key::kEnter) {
      return !text.empty();
    } else if (k == key::kEsc) {
      text.clear();
      speech_.playClick();
      speech_.playClick();
      return false;
    } else if (k == key::kBackspace) {
      if (text.empty()) {
        speech_.playClick();
        continue;
      }
      if (speech_.speakAll()) speech_.playRecorded("_DEL");
      speech_.speakChar(static_cast<uint8_t>(text.back()));
      text.pop_back();
    } else if (k >= key::kSpace && k != 222 && k != 223) {
      text += static_cast<char>(k);
      if (echo) speech_.speakChar(k);
    }
  }
}

}  // namespace celunova
