// SPDX-License-Identifier: GPL-3.0-or-later
// The voice menu (main menu V): a spoken list of the built-in voice and of
// the Portuguese voices each system-voice family finds, by family, name and
// language; a family's variants of them (speech-dispatcher's espeak-ng has
// about a hundred for each language) sit behind one entry of their own, a
// second list. The choice is stored in the settings ([TRADUTOR] SAPI, [SERVFALA]
// TIPOSAPI and VOZ) and speech starts again with it at once, so the user never
// edits Audira.ini for it.
#pragma once

#include <string>
#include <vector>

#include "app/ui_parts.h"

namespace celunova {

class Settings;

class VoiceChoice {
 public:
  VoiceChoice(UiParts parts, Settings& settings) : p_(parts), settings_(settings) {}

  void chooseVoice();

 private:
  struct Choice {
    int family = 0;   // 0: the built-in voice
    int voice = 0;    // the number in the family's list
    std::string key;  // a message with a recording, or empty
    std::string text;
    std::vector<Choice> variants = {};  // not empty: the entry opens them as a list
  };
  std::vector<Choice> listChoices();
  // The chosen one, or nullptr for Esc.
  const Choice* pick(const std::vector<Choice>& choices);
  void store(const Choice& choice);

  UiParts p_;
  Settings& settings_;
};

}  // namespace celunova
