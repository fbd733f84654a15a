// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken option list: a vertical list of short option texts at a screen
// position, walked with the arrows or by first letter, each move spoken, and
// closed with Enter or Esc. As a popup (openMenu .. chooseMenuOption) it
// saves what it covers and puts it back. One list at a time: open, fill, run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/screen_save.h"

namespace celunova {

class Console;
class Speech;
class WidgetHooks;

// One option: its 1-based number (what choosing returns), its message key
// (also the name of a recording that may speak it) and its text.
struct TOpcoes {
  int number = 0;
  std::string key;
  std::string text;
};

class OptionList {
 public:
  OptionList(Console& console, Speech& speech, const WidgetHooks& hooks);

  // A popup at column x, row y (moved so it fits on the screen); nothing drawn yet.
  void openMenu(int x, int y, int width, int height, uint8_t backColour);
  void addMenuOption(std::string_view key, std::string_view text);
  // Runs the list from option 1 and restores the screen; the chosen number, 0 for Esc.
  int chooseMenuOption();

  // The list without the popup's screen save.
  void initOptionList(int x, int y, int width);
  int selectOption(int start);
  void drawOptions();
  void scrollToCurrent();

  const std::string& lastChosenText() const { return lastChosenText_; }
  int count() const { return static_cast<int>(options_.size()); }

 private:
  enum class Spoken : uint8_t { Normally, Spelled };

  int rowOf(int number) const { return top_ + number - firstVisible_; }
  bool onScreen(int number) const;
  // Text only, or blanks after it up to the list's width.
  enum class Fill : bool { Text, Width };
  void drawOption(int number, int colour, Fill fill);
  bool applyKey(uint8_t key, uint8_t code, Spoken& spoken);
  void searchFirstLetter(uint8_t typed);
  void speakOption(const TOpcoes& option, Spoken spoken);

  Console& console_;
  Speech& speech_;
  const WidgetHooks& hooks_;
  int left_ = 1, top_ = 1, width_ = 1;
  int firstVisible_ = 1;
  int current_ = 1;
  std::vector<TOpcoes> options_;
  std::string lastChosenText_;
  ScreenSave saved_;
};

}  // namespace celunova
