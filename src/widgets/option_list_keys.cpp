// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the option list, its first-letter search and how an option is spoken.
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "speech/speech.h"
#include "speech/text_case.h"
#include "text/char_classes.h"
#include "widgets/option_list.h"
#include "widgets/widget_hooks.h"

namespace celunova {
namespace {

// Turns a key into a move of current_, a first-letter jump or a spoken answer, and picks how an
// option is voiced. selectOption calls applyKey once per key, then corrects the range and hands
// the Spoken value to speakOption. The arrow and page keys may therefore leave current_ outside
// the list, while searchFirstLetter changes it only on a match.
bool isSearchKey(uint8_t k) {
  const uint8_t u = upperAscii(k);
  return isAsciiUpper(u) || isDigit(k) || k == '*' || k == '+' || k == '-' || k == '/' ||
         (k >= key::kCtrlA && k <= key::kCtrlZ);
}

uint8_t firstLetter(std::string_view text) {
  // Without the cast a byte such as 0xE1 would be negative where char is signed, and be dropped as
  // a blank.
  while (!text.empty() && static_cast<uint8_t>(text.front()) <= ' ')
    text.remove_prefix(1);
  while (!text.empty() && static_cast<uint8_t>(text.back()) <= ' ')
    text.remove_suffix(1);
  // 0 equals no key that starts a search, so a blank option is never found.
  if (text.empty()) return 0;
  return static_cast<uint8_t>(upperNoAccents(text.substr(0, 1))[0]);
}

// No key of the console sends this extended code; the list takes it as Down.
constexpr uint8_t kAlsoDown = 9;

}  // namespace

// True when the key ends the loop.
bool OptionList::applyKey(uint8_t key, uint8_t code, Spoken& spoken) {
  if (key == key::kExtended) {
    switch (code) {
      case extended::kDown:
      case kAlsoDown:
        ++current_;
        break;
      case extended::kUp:
        --current_;
        break;
      case extended::kPgDn:
        current_ += 10;
        break;
      case extended::kPgUp:
        current_ -= 10;
        break;
      case extended::kHome:
      case extended::kCtrlPgUp:
        current_ = 1;
        break;
      case extended::kEnd:
      case extended::kCtrlPgDn:
        current_ = count();
        break;
      case extended::kRight:
        spoken = Spoken::Spelled;
        break;
      case extended::kF8:
        speech_.speakTime();
        break;
      case extended::kCtrlF8:
        speech_.speakDate();
        break;
      case extended::kCtrlF9:
        if (console_.modifiers().alt) hooks_.screenReview();
        break;
      default:
        break;
    }
    return false;
  }
  switch (key) {
    case key::kEnter:
    case key::kEsc:
      return true;
    case key::kCtrlC:
      console_.copyToClipboard(options_[static_cast<size_t>(current_ - 1)].text);
      speech_.playBeep();
      return false;
    case key::kCtrlQ:
      speech_.speakText(std::to_string(current_) + " de " + std::to_string(count()));
      return false;
    default:
      // Ctrl+C and Ctrl+Q would pass isSearchKey too, but their own cases take them first.
      if (isSearchKey(key)) searchFirstLetter(upperAscii(key));
      return false;
  }
}

void OptionList::searchFirstLetter(uint8_t target) {
  const auto letterOf = [this](int n) {
    return firstLetter(options_[static_cast<size_t>(n - 1)].text);
  };
  int g = current_ + 1;
  if (g > count()) {
    g = 1;
    speech_.playBeep();
  }
  // Goes round the list once at most. From the first of three options, an unmatched Z tries 2 and
  // 3, wraps to 1 with a beep and stops there, because g is back at current_.
  while (g != current_ && letterOf(g) != target) {
    if (g == count()) {
      g = 1;
      speech_.playBeep();
    } else {
      ++g;
    }
  }
  if (letterOf(g) == target) current_ = g;
}

void OptionList::speakOption(const TOpcoes& option, Spoken spoken) {
  const std::string& key = option.key;
  // Tested first, so that Right spells even an option that has a recording.
  if (spoken == Spoken::Spelled) {
    speech_.spellText(option.text);
  } else if (!key.empty() && speech_.recordedExists(key)) {
    speech_.playRecorded(key);
  } else if (key.size() >= 2 && key[1] == '|' && speech_.recordedExists(key.substr(2, 99))) {
    // The key B|PLAPAGA is voiced as the character B and then the recording PLAPAGA; without that
    // recording the option's text is spoken instead.
    speech_.speakChar(static_cast<uint8_t>(key[0]));
    speech_.playRecorded(key.substr(2, 99));
  } else {
    speech_.speakText(option.text);
  }
}

}  // namespace celunova
