// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/option_list.h"

#include <algorithm>

#include "console/console.h"
#include "console/key_codes.h"
#include "speech/speech.h"
#include "widgets/widget_hooks.h"

namespace celunova {
namespace {

// Draws the options and runs the key loop that moves through them. initOptionList empties the
// list, so it has to run before options are added; openMenu calls it after saving the screen.
// selectOption then repeats one cycle: take the highlight off, let applyKey move current_, bring
// it back into range, scroll, highlight, speak and read the next key. rowOf derives screen rows
// from firstVisible_. The options are gone once selectOption returns.
constexpr int kOptionColour = 15;
constexpr int kCurrentColour = 14;

}  // namespace

OptionList::OptionList(Console& console, Speech& speech, const WidgetHooks& hooks)
    : console_(console), speech_(speech), hooks_(hooks) {}

void OptionList::openMenu(int x, int y, int width, int height, uint8_t backColour) {
  if (x + width > kScreenColumns) x = kScreenColumns - width;
  // The + 1 lets the bottom line use the last screen row: y 20 with height 9 gives 17, so rows 17
  // to 25.
  if (y + height > kScreenRows) y = kScreenRows - height + 1;
  x = std::max(x, 1);
  y = std::max(y, 1);
  saved_.save(console_, x, y, x + width - 1, std::min(kScreenRows, y + height - 1));
  console_.setBackColor(backColour);
  initOptionList(x, y, width);
}

void OptionList::initOptionList(int x, int y, int width) {
  left_ = x;
  top_ = std::max(y, 1);
  width_ = width;
  firstVisible_ = 1;
  options_.clear();
}

void OptionList::addMenuOption(std::string_view key, std::string_view text) {
  options_.push_back({count() + 1, std::string(key), std::string(text)});
}

int OptionList::chooseMenuOption() {
  const int result = selectOption(1);
  saved_.restore(console_);
  return result;
}

bool OptionList::onScreen(int number) const {
  const int row = rowOf(number);
  return row >= top_ && row <= kScreenRows;
}

void OptionList::drawOption(int number, int colour, Fill fill) {
  if (number < 1 || number > count() || !onScreen(number)) return;
  std::string text = options_[static_cast<size_t>(number - 1)].text;
  // 81 blanks are more than a full row, so the cut below leaves exactly width_ characters and
  // wipes old text behind a shorter option.
  if (fill == Fill::Width) text += std::string(81, ' ');
  // Never past the list's width: the covered rectangle is all that is put back.
  text.resize(std::min(text.size(), static_cast<size_t>(std::max(width_, 0))));
  console_.gotoXY(left_, rowOf(number));
  console_.setTextColor(colour);
  console_.writeText(text);
}

void OptionList::drawOptions() {
  for (int i = 1; i <= count(); ++i) {
    if (rowOf(i) > kScreenRows) break;
    drawOption(i, kOptionColour, Fill::Width);
  }
}

void OptionList::scrollToCurrent() {
  int first = firstVisible_;
  if (current_ >= 1 && current_ < first) {
    first = current_;
  } else {
    // Stops as soon as the option stands on the last row: with top_ 20 and current_ 10, first goes
    // from 1 to 5, since 20 + 10 - 5 is 25.
    while (top_ + current_ - first > kScreenRows)
      ++first;
  }
  if (first == firstVisible_) return;
  firstVisible_ = first;
  drawOptions();
}

int OptionList::selectOption(int start) {
  lastChosenText_.clear();
  current_ = start;
  drawOptions();
  scrollToCurrent();
  bool ended = false;
  bool firstPass = true;  // acts as a key without effect: the start option is spoken
  uint8_t key = 0;
  uint8_t code = 0;
  for (;;) {
    Spoken spoken = Spoken::Normally;
    if (!firstPass) {
      // Must run before applyKey changes current_, or the old option would stay highlighted.
      drawOption(current_, kOptionColour, Fill::Text);
      ended = applyKey(key, code, spoken);
    }
    firstPass = false;
    // applyKey moves without limits and an overshoot is brought back here: a page of 10 from
    // option 3 gives 13, which becomes 9 in a list of nine.
    if (count() == 0 || current_ < 1) {
      current_ = 1;
      speech_.playClick();
    } else if (current_ > count()) {
      current_ = count();
      speech_.playClick();
    }
    if (ended) break;
    if (count() > 0) {
      scrollToCurrent();
      drawOption(current_, kCurrentColour, Fill::Text);
      console_.gotoXY(left_, rowOf(current_));
      const TOpcoes& option = options_[static_cast<size_t>(current_ - 1)];
      hooks_.magnify(option.text, 0);
      speakOption(option, spoken);
    }
    key = console_.readKey();
    speech_.stopSpeech();
    code = key == key::kExtended ? console_.readKey() : 0;
  }
  int result = 0;
  // The count test also gives 0 for Enter on an empty list, where current_ is 1 and count() is 0.
  if (key == key::kEsc || current_ < 1 || current_ > count()) {
    lastChosenText_.clear();
  } else {
    drawOption(current_, kCurrentColour, Fill::Text);
    console_.setTextColor(kOptionColour);
    result = current_;
    lastChosenText_ = options_[static_cast<size_t>(current_ - 1)].text;
  }
  console_.gotoXY(1, std::min(kScreenRows, top_ + count()));
  options_.clear();
  return result;
}

}  // namespace celunova
