// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/voice_choice.h"

#include <algorithm>

#include "app/messages.h"
#include "app/messages_table.h"
#include "settings/settings.h"
#include "speech/speech.h"
#include "speech/voice_list.h"
#include "widgets/option_list.h"

namespace celunova {
namespace {

constexpr int kListColumn = 1, kListRow = 3, kListHeight = 20, kListColour = 5;
constexpr int kWidestList = 78;
// Blanks, not punctuation, between the parts: the built-in voice reads
// punctuation marks by name.
constexpr const char* kGap = "  ";

}  // namespace

std::vector<VoiceChoice::Choice> VoiceChoice::listChoices() {
  std::vector<Choice> choices{{0, 0, "PLVOZINT", messageText("PLVOZINT")}};
  SynthSwitch& synth = p_.speech.synth();
  for (const int family : {kSapi4Family, kSapi5Family, kIrielFamily}) {
    SystemVoice* voices = synth.familyFor(family);
    if (!voices) continue;
    const std::vector<VoiceEntry> list = voices->voices();
    for (size_t i = 0; i < list.size() && isPortuguese(list[i].language); ++i) {
      choices.push_back({family, static_cast<int>(i) + 1, "",
                         kGap + std::string(voices->familyName()) + kGap + list[i].name + kGap +
                             list[i].language});
    }
  }
  return choices;
}

void VoiceChoice::store(const Choice& choice) {
  settings_.writeSetting("TRADUTOR", "SAPI", choice.family == 0 ? "Nao" : "Sim");
  if (choice.family == 0) return;
  settings_.writeSetting("SERVFALA", "TIPOSAPI", std::to_string(choice.family));
  settings_.writeSetting("SERVFALA", "VOZ", std::to_string(choice.voice));
}

void VoiceChoice::chooseVoice() {
  p_.messages.promptMessage("PLQUALVZ");
  const std::vector<Choice> choices = listChoices();
  size_t widest = 0;
  for (const Choice& c : choices)
    widest = std::max(widest, c.text.size());
  p_.options.openMenu(kListColumn, kListRow,
                      static_cast<int>(std::min<size_t>(widest + 2, kWidestList)), kListHeight,
                      kListColour);
  for (const Choice& c : choices)
    p_.options.addMenuOption(c.key, c.text);
  const int chosen = p_.options.chooseMenuOption();
  p_.messages.promptMessage();
  if (chosen < 1 || static_cast<size_t>(chosen) > choices.size()) {
    p_.messages.statusMessage("PLDESIS");
    p_.speech.flushKeys();
    return;
  }
  const Choice& choice = choices[static_cast<size_t>(chosen) - 1];
  store(choice);
  // As a speed change does: the new voice opens now, or says why it cannot.
  Speech& speech = p_.speech;
  speech.shutdownSpeech();
  speech.initSpeech(speech.speed(), speech.programSoundFolder());
  speech.speakText(choice.text);
}

}  // namespace celunova
