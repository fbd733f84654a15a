// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/espeak_voice.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <clocale>

#include "console/console.h"
#include "sound/sound_player.h"
#include "speech/voice_list.h"
#include "speech/voice_scales.h"
#include "text/blanks.h"
#include "text/char_classes.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Small chunks: the first reaches the player after 20 ms of speech is made.
constexpr int kChunkMs = 20;

int onSamples(short* samples, int count, espeak_EVENT* events) {
  auto* voice = events ? static_cast<EspeakVoice*>(events->user_data) : nullptr;
  return voice && voice->takeSamples(samples, count) ? 0 : 1;
}

// espeak-ng takes the environment's locale for the whole process when it
// starts; the rest of the program keeps the one it had.
class LocaleKept {
 public:
  LocaleKept() : saved_(std::setlocale(LC_ALL, nullptr)) {}
  ~LocaleKept() { std::setlocale(LC_ALL, saved_.c_str()); }
  LocaleKept(const LocaleKept&) = delete;
  LocaleKept& operator=(const LocaleKept&) = delete;

 private:
  std::string saved_;
};

// espeak-ng is one engine per process, and version 1.51 hangs when it is
// terminated and started again: it starts once, at the first use, and stays
// until the process ends. 0 or less: it could not start.
int engineRate() {
  static const int rate = [] {
    const LocaleKept locale;
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMs, nullptr, 0);
    if (r > 0) espeak_SetSynthCallback(onSamples);
    return r;
  }();
  return rate;
}

bool needsMbrola(const espeak_VOICE& voice) {
  return std::string_view(voice.identifier).starts_with("mb/");
}

}  // namespace

EspeakVoice::EspeakVoice(Console& console, SoundPlayer& player)
    : console_(console), player_(player) {}

bool EspeakVoice::startEngine() {
  rate_ = engineRate();
  return rate_ > 0;
}

std::vector<VoiceEntry> EspeakVoice::voices() {
  std::vector<VoiceEntry> list;
  if (!startEngine()) return list;
  for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
    const espeak_VOICE& voice = **v;
    if (!voice.identifier || !voice.languages || needsMbrola(voice)) continue;
    // The language list starts with a priority byte.
    list.push_back({utf8ToCp1252(voice.name ? voice.name : voice.identifier), voice.languages + 1,
                    voice.identifier});
  }
  sortPortugueseFirst(list);
  return list;
}

VoiceTrouble EspeakVoice::open(const VoiceRequest& request) {
  close();
  trouble_ = VoiceTrouble::Unavailable;
  const std::vector<VoiceEntry> list = voices();
  if (list.empty()) return trouble_;
  if (std::none_of(list.begin(), list.end(),
                   [](const VoiceEntry& v) { return isPortuguese(v.language); })) {
    return trouble_ = VoiceTrouble::NoPortuguese;
  }
  const bool listed = request.voice >= 1 && static_cast<size_t>(request.voice) <= list.size();
  const VoiceEntry& voice = list[listed ? static_cast<size_t>(request.voice) - 1 : 0];
  if (espeak_SetVoiceByName(voice.id.c_str()) != EE_OK) return trouble_;
  espeak_SetParameter(espeakRATE, espeakWordsPerMinute(request.rate), 0);
  espeak_SetParameter(espeakPITCH, espeakPitch(request.pitch), 0);
  if (!request.outputFile.empty() && !file_.open(request.outputFile, rate_)) return trouble_;
  return trouble_ = VoiceTrouble::None;
}

void EspeakVoice::close() {
  file_.close();
}

// The format the player has open, so that it need not reopen its device
// (its faster playback plays everything half as fast again).
WaveFormat EspeakVoice::targetFormat() const {
  const WaveFormat own{rate_, 16, 1};
  if (!player_.deviceOpen()) return own;
  WaveFormat open = player_.currentFormat();
  if (open.channels != 1) return own;
  if (player_.fastPlayback()) open.rate = (open.rate * 2 + 2) / 3;
  return open;
}

bool EspeakVoice::speak(std::string_view cp1252) {
  const std::string_view text = trimBlanks(cp1252);
  if (text.empty()) return true;
  std::string utf8 = cp1252ToUtf8(text);
  // A lone digit is read as a number only with a full stop after it.
  if (text.size() == 1 && isDigit(text.front())) utf8 += '.';
  const bool aloud = !file_.isOpen();
  if (aloud && console_.keyPressed()) return true;
  failed_ = false;
  pending_.clear();
  if (aloud) converter_.start(rate_, targetFormat());
  const espeak_ERROR result = espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8, nullptr, this);
  if (aloud) {
    // What did not fit while espeak-ng was working; the player now waits
    // for room, and a key stops it there.
    converter_.finish(pending_);
    player_.playSamples(pending_, converter_.target());
    pending_.clear();
  }
  file_.updateHeader();
  if (result == EE_OK && !failed_) return true;
  trouble_ = VoiceTrouble::Unavailable;
  return false;
}

// Inside espeak-ng: nothing here may wait or look at the console.
bool EspeakVoice::takeSamples(const short* samples, int count) {
  if (failed_) return false;
  if (!samples || count <= 0) return true;
  const std::span<const int16_t> chunk(samples, static_cast<size_t>(count));
  if (file_.isOpen()) {
    failed_ = !file_.append(chunk);
    return !failed_;
  }
  converter_.convert(chunk, pending_);
  const size_t taken = player_.queueWholeBlocks(pending_, converter_.target());
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
  return true;
}

bool EspeakVoice::isSpeaking(int mode) {
  return mode != 1 && !file_.isOpen() && player_.soundIsPlaying();
}

void EspeakVoice::stop() {
  player_.stopSound();
  pending_.clear();
}

}  // namespace celunova
