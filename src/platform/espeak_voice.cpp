// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/espeak_voice.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>

#include "console/console.h"
#include "platform/espeak_engine.h"
#include "sound/sound_player.h"
#include "speech/voice_list.h"
#include "speech/voice_scales.h"
#include "text/blanks.h"
#include "text/char_classes.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Turns text into speech with espeak-ng, sending the samples either to the sound player or to a
// wave file. voices() reads the engine's rate into rate_ and builds the sorted list; open() picks
// from that list, stores the voice and its parameters, and opens the file if one was asked for.
// speak() applies those stored values again, then runs the synthesis, which hands its samples back
// through takeSamples(). Whether file_ is open decides the route everywhere, and failed_ carries a
// refused write from takeSamples() back to speak().
bool needsMbrola(const espeak_VOICE& voice) {
  return std::string_view(voice.identifier).starts_with("mb/");
}

}  // namespace

EspeakVoice::EspeakVoice(Console& console, SoundPlayer& player)
    : console_(console), player_(player), samples_(player) {}

std::vector<VoiceEntry> EspeakVoice::voices() {
  std::vector<VoiceEntry> list;
  rate_ = espeakRate();
  if (rate_ <= 0) return list;
  for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
    const espeak_VOICE& voice = **v;
    if (!voice.identifier || !voice.languages || needsMbrola(voice)) continue;
    // The language list starts with a priority byte.
    list.push_back({utf8ToCp1252(voice.name ? voice.name : voice.identifier), voice.languages + 1,
                    voice.identifier});
  }
  // Voice numbers are positions in this sorted list, so a change of order changes which voice a
  // saved number selects.
  sortPortugueseFirst(list);
  return list;
}

VoiceTrouble EspeakVoice::open(const VoiceRequest& request) {
  close();
  // Set before the checks, so that each early return below reports a trouble without setting it
  // again.
  trouble_ = VoiceTrouble::Unavailable;
  // Besides the list, this call refreshes rate_, which the wave file below is opened with.
  const std::vector<VoiceEntry> list = voices();
  if (list.empty()) return trouble_;
  if (std::none_of(list.begin(), list.end(),
                   [](const VoiceEntry& v) { return isPortuguese(v.language); })) {
    return trouble_ = VoiceTrouble::NoPortuguese;
  }
  // Numbers count from 1: in a list of 5, request 2 takes index 1, while 0, 6 and negative numbers
  // take index 0.
  const bool listed = request.voice >= 1 && static_cast<size_t>(request.voice) <= list.size();
  voice_ = list[listed ? static_cast<size_t>(request.voice) - 1 : 0].id;
  wordsPerMinute_ = espeakWordsPerMinute(request.rate);
  pitch_ = espeakPitch(request.pitch);
  if (!useVoice()) return trouble_;
  if (!request.outputFile.empty() && !file_.open(request.outputFile, rate_)) return trouble_;
  return trouble_ = VoiceTrouble::None;
}

// The engine is shared: the voice and its parameters are set before each text.
bool EspeakVoice::useVoice() const {
  return espeak_SetVoiceByName(voice_.c_str()) == EE_OK &&
         espeak_SetParameter(espeakRATE, wordsPerMinute_, 0) == EE_OK &&
         espeak_SetParameter(espeakPITCH, pitch_, 0) == EE_OK;
}

void EspeakVoice::close() {
  file_.close();
}

bool EspeakVoice::speak(std::string_view cp1252) {
  const std::string_view text = trimBlanks(cp1252);
  if (text.empty()) return true;
  std::string utf8 = cp1252ToUtf8(text);
  // A lone digit is read as a number only with a full stop after it.
  if (text.size() == 1 && isDigit(text.front())) utf8 += '.';
  const bool aloud = !file_.isOpen();
  // A key already waiting skips the text, and that counts as success. Output to a file ignores
  // keys.
  if (aloud && console_.keyPressed()) return true;
  // Must be cleared before synthesis, because takeSamples() turns away every chunk while it is
  // set.
  failed_ = false;
  if (aloud) samples_.begin(rate_);
  const bool made = useVoice() && espeakSynthesize(utf8, *this);
  // Runs even when synthesis failed, so that each begin() has its end().
  if (aloud) samples_.end();
  file_.updateHeader();
  // Two separate failures: the engine's own, in made, and a refused file write, in failed_.
  if (made && !failed_) return true;
  trouble_ = VoiceTrouble::Unavailable;
  return false;
}

// Inside espeak-ng: nothing here may wait or look at the console.
bool EspeakVoice::takeSamples(std::span<const int16_t> chunk) {
  if (failed_) return false;
  if (file_.isOpen()) {
    failed_ = !file_.append(chunk);
    return !failed_;
  }
  samples_.add(chunk);
  return true;
}

bool EspeakVoice::isSpeaking(int mode) {
  // Synthesis is over when speak() returns, so what can still sound is what the player holds. Mode
  // 1 is answered with false.
  return mode != 1 && !file_.isOpen() && player_.soundIsPlaying();
}

void EspeakVoice::stop() {
  player_.stopSound();
  samples_.drop();
}

}  // namespace celunova
