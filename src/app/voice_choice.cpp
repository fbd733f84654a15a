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

// Lets the user pick a voice from a spoken menu, stores it and restarts speech with it.
// chooseVoice drives the rest: listChoices gathers the entries, pick shows them, a second time
// when the chosen entry holds variants, and store writes the settings before speech is shut down
// and started again. Leaving either list without a choice stores nothing.
constexpr int kListColumn = 1, kListRow = 3, kListHeight = 20, kListColour = 5;
constexpr int kWidestList = 78;
// Blanks, not punctuation, between the parts: the built-in voice reads
// punctuation marks by name.
constexpr const char* kGap = "  ";

}  // namespace

std::vector<VoiceChoice::Choice> VoiceChoice::listChoices() {
  // The built-in voice is put in before any family is asked, so the menu has an entry even when no
  // system voice is found.
  std::vector<Choice> choices{{0, 0, "PLVOZINT", messageText("PLVOZINT")}};
  SynthSwitch& synth = p_.speech.synth();
  for (const int family : {kSapi4Family, kSapi5Family, kIrielFamily}) {
    SystemVoice* voices = synth.familyFor(family);
    if (!voices) continue;
    const std::vector<VoiceEntry> list = voices->voices();
    const std::string name = kGap + std::string(voices->familyName()) + kGap;
    const auto choiceOf = [&](int number) {
      // Voice numbers start at 1 and the vector at 0: number 3 is list[2].
      const VoiceEntry& v = list[static_cast<size_t>(number) - 1];
      return Choice{family, number, "", name + v.name + kGap + v.language};
    };
    const PortugueseVoices portuguese = portugueseVoices(list);
    for (const int number : portuguese.voices)
      choices.push_back(choiceOf(number));
    if (portuguese.variants.empty()) continue;
    // Voice 0 here is only a filler: chooseVoice opens the variants and never stores this entry
    // itself.
    Choice more{family, 0, "", name + std::to_string(portuguese.variants.size()) + " variantes"};
    for (const int number : portuguese.variants)
      more.variants.push_back(choiceOf(number));
    choices.push_back(std::move(more));
  }
  return choices;
}

// The result points into `choices`, so the caller must keep that vector alive and unchanged while
// it uses the choice.
const VoiceChoice::Choice* VoiceChoice::pick(const std::vector<Choice>& choices) {
  size_t widest = 0;
  for (const Choice& c : choices)
    widest = std::max(widest, c.text.size());
  // Two columns wider than the longest text, up to the limit: 30 characters give 32, 90 give 78.
  p_.options.openMenu(kListColumn, kListRow,
                      static_cast<int>(std::min<size_t>(widest + 2, kWidestList)), kListHeight,
                      kListColour);
  for (const Choice& c : choices)
    p_.options.addMenuOption(c.key, c.text);
  const int chosen = p_.options.chooseMenuOption();
  if (chosen < 1 || static_cast<size_t>(chosen) > choices.size()) return nullptr;
  return &choices[static_cast<size_t>(chosen) - 1];
}

void VoiceChoice::store(const Choice& choice) {
  settings_.writeSetting("TRADUTOR", "SAPI", choice.family == 0 ? "Nao" : "Sim");
  // The family and number stored earlier stay as they were when the built-in voice is chosen.
  if (choice.family == 0) return;
  settings_.writeSetting("SERVFALA", "TIPOSAPI", std::to_string(choice.family));
  settings_.writeSetting("SERVFALA", "VOZ", std::to_string(choice.voice));
}

void VoiceChoice::chooseVoice() {
  p_.messages.promptMessage("PLQUALVZ");
  const std::vector<Choice> choices = listChoices();
  const Choice* chosen = pick(choices);
  if (chosen && !chosen->variants.empty()) chosen = pick(chosen->variants);
  p_.messages.promptMessage();
  if (!chosen) {
    p_.messages.statusMessage("PLDESIS");
    p_.speech.flushKeys();
    return;
  }
  const Choice& choice = *chosen;
  store(choice);
  // As a speed change does: the new voice opens now, or says why it cannot.
  Speech& speech = p_.speech;
  speech.shutdownSpeech();
  speech.initSpeech(speech.speed(), speech.programSoundFolder());
  speech.speakText(choice.text);
}

}  // namespace celunova
