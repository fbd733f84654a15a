// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speechd_voice.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "platform/ssip_text.h"
#include "speech/voice_list.h"
#include "speech/voice_scales.h"
#include "text/blanks.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Speaks text through speech-dispatcher, or passes the work to files_ when a wave file is wanted.
// Opening connects, lists the voices of the modules, picks one and sends its settings; speak then
// hands over a text and isSpeaking reads the events that tell when it ends. toFile_ decides at the
// top of the speaking calls which of the two paths is taken. place_, voice_ and rate_ outlive a
// lost connection, so that speak can connect again and restore the same voice.
constexpr int kReplyMs = 2000;
// A server with many modules takes a while to list thousands of voices.
constexpr int kListMs = 10000;
// How long one is-speaking poll may wait for an event.
constexpr int kPollMs = 2;

constexpr int kBeginsData = 230, kQueued = 225, kModuleSet = 216, kVoiceList = 249,
              kModuleList = 250, kClientNamed = 208, kNotificationSet = 220;
constexpr int kBegun = 701, kEnded = 702, kCanceled = 703;

std::string userName() {
  const passwd* entry = ::getpwuid(::getuid());
  return ssipNameWord(entry && entry->pw_name ? entry->pw_name : "");
}

// The id is the number at the start of the first line. Without one the result is 0, which
// takeEvents treats as older than any message with a positive id.
long messageId(const SsipReply& reply) {
  long id = 0;
  if (!reply.lines.empty()) {
    const std::string& text = reply.lines.front();
    std::from_chars(text.data(), text.data() + text.size(), id);
  }
  return id;
}

bool answered(const std::optional<SsipReply>& reply, int code) {
  return reply && reply->code == code;
}

}  // namespace

VoiceTrouble SpeechdVoice::connect(const SpeechdPlace& place) {
  if (place.socketPath.empty()) return VoiceTrouble::Unavailable;
  // The order matters: a running server is used as it is, and one is started only if that fails
  // and the address is the default one. The last connect reaches the server just started.
  if (!ssip_.connect(place.socketPath) &&
      (place.given || !startSpeechd(place.socketPath) || !ssip_.connect(place.socketPath))) {
    return VoiceTrouble::Unavailable;
  }
  const bool ready =
      answered(ssip_.command("SET self CLIENT_NAME " + userName() + ":celunova:main", kReplyMs),
               kClientNamed) &&
      answered(ssip_.command("SET self NOTIFICATION all on", kReplyMs), kNotificationSet);
  if (ready) return VoiceTrouble::None;
  ssip_.close();
  return VoiceTrouble::Lost;
}

std::optional<SpeechdVoice::SocketStamp> SpeechdVoice::stampOf(const std::string& socketPath) {
  struct stat file {};
  if (::stat(socketPath.c_str(), &file) != 0) return std::nullopt;
  // Seconds and nanoseconds are joined into one number: 5 s and 20 ns give 5000000020.
  return SocketStamp{socketPath, static_cast<uint64_t>(file.st_dev),
                     static_cast<uint64_t>(file.st_ino),
                     static_cast<int64_t>(file.st_ctim.tv_sec) * 1000000000 + file.st_ctim.tv_nsec};
}

VoiceTrouble SpeechdVoice::listVoices(const std::string& socketPath,
                                      std::vector<VoiceEntry>& list) {
  const std::optional<SsipReply> modules = ssip_.command("LIST OUTPUT_MODULES", kListMs);
  if (!modules) return VoiceTrouble::Lost;
  if (modules->code != kModuleList || modules->lines.empty()) return VoiceTrouble::NoModule;
  const std::optional<SocketStamp> socket = stampOf(socketPath);
  // The modules are asked for on every call, because the kept list is valid only if both the
  // socket stamp and the module lines are unchanged.
  if (socket && listing_ && listing_->socket == *socket && listing_->modules == modules->lines) {
    list = listing_->voices;
    return VoiceTrouble::None;
  }
  // A module that did not answer this time is asked again the next time.
  bool whole = true;
  for (const std::string& module : modules->lines) {
    if (!answered(ssip_.command("SET self OUTPUT_MODULE " + module, kReplyMs), kModuleSet)) {
      // A refusal skips just this module, but a closed connection ends the listing, as no further
      // module could answer.
      if (!ssip_.isOpen()) return VoiceTrouble::Lost;
      whole = false;
      continue;
    }
    const std::optional<SsipReply> voices = ssip_.command("LIST SYNTHESIS_VOICES", kListMs);
    if (!voices) return VoiceTrouble::Lost;
    if (voices->code != kVoiceList) {
      whole = false;
      continue;
    }
    // Each line: name TAB language TAB variant ("none" for the voice itself).
    for (const std::string& line : voices->lines) {
      const size_t tab = line.find('\t');
      if (tab == std::string::npos || tab == 0) continue;
      const std::string name = line.substr(0, tab);
      const size_t end = line.find('\t', tab + 1);
      const std::string variant = end == std::string::npos ? "" : line.substr(end + 1);
      // For "Leticia TAB pt-BR TAB none" the tabs are at 7 and 13, so the language is 5 characters
      // from position 8. With no second tab the count is huge and substr takes the rest of the
      // line. The id keeps the name as the server sent it, since useVoice sends it back; the name
      // to show is converted to cp1252.
      list.push_back({utf8ToCp1252(name), line.substr(tab + 1, end - tab - 1), module + "\t" + name,
                      variant == "none" ? "" : utf8ToCp1252(variant)});
    }
  }
  sortPortugueseFirst(list);
  if (socket && whole) listing_ = Listing{*socket, modules->lines, list};
  return VoiceTrouble::None;
}

bool SpeechdVoice::useVoice() {
  const size_t tab = voice_.id.find('\t');
  const std::string module = voice_.id.substr(0, tab), name = voice_.id.substr(tab + 1);
  // Refusals (a rate out of the module's range) are not failures; silence is.
  for (const std::string& command :
       {"SET self OUTPUT_MODULE " + module, "SET self LANGUAGE " + voice_.language,
        "SET self SYNTHESIS_VOICE " + name, "SET self RATE " + std::to_string(ssipRate(rate_))}) {
    if (!ssip_.command(command, kReplyMs)) return false;
  }
  return true;
}

VoiceTrouble SpeechdVoice::open(const VoiceRequest& request) {
  close();
  toFile_ = !request.outputFile.empty();
  // toFile_ stays set even if this open fails, so later calls still go to files_ until close.
  if (toFile_) return trouble_ = files_.open({1, request.rate, 0, request.outputFile});
  place_ = speechdPlaceFromEnvironment();
  trouble_ = connect(place_);
  std::vector<VoiceEntry> list;
  if (trouble_ == VoiceTrouble::None) trouble_ = listVoices(place_.socketPath, list);
  // none_of is true for an empty list too, so past this check the list has at least one entry and
  // list[0] below exists.
  if (trouble_ == VoiceTrouble::None &&
      std::none_of(list.begin(), list.end(),
                   [](const VoiceEntry& v) { return isPortuguese(v.language); })) {
    trouble_ = VoiceTrouble::NoPortuguese;
  }
  if (trouble_ != VoiceTrouble::None) {
    ssip_.close();
    return trouble_;
  }
  // Voice numbers start at 1: 3 takes list[2]. With 5 voices, 0 or 6 takes list[0] and the
  // requested rate is dropped.
  const bool listed = request.voice >= 1 && static_cast<size_t>(request.voice) <= list.size();
  voice_ = list[listed ? static_cast<size_t>(request.voice) - 1 : 0];
  rate_ = listed ? request.rate : 0;
  if (!useVoice()) return trouble_ = VoiceTrouble::Lost;
  opened_ = true;
  return trouble_;
}

void SpeechdVoice::close() {
  if (toFile_) files_.close();
  if (ssip_.isOpen()) ssip_.command("QUIT", kReplyMs);
  ssip_.close();
  // Cleared last, because toFile_ is still needed above to know whether files_ must be closed.
  toFile_ = opened_ = speaking_ = false;
}

bool SpeechdVoice::speak(std::string_view cp1252) {
  if (toFile_) {
    if (files_.speak(cp1252)) return true;
    trouble_ = files_.trouble();
    return false;
  }
  if (!opened_) return false;
  const std::string_view text = trimBlanks(cp1252);
  // Blank text counts as spoken, and nothing is sent.
  if (text.empty()) return true;
  const std::string utf8 = cp1252ToUtf8(text);
  // A server that went away since the last text gets one new connection.
  if (hand(utf8) || (reconnect() && hand(utf8))) return true;
  trouble_ = VoiceTrouble::Lost;
  return false;
}

bool SpeechdVoice::reconnect() {
  ssip_.close();
  // The lost server will send no end event for the old text, so the flag is cleared here.
  speaking_ = false;
  return connect(place_) == VoiceTrouble::None && useVoice();
}

bool SpeechdVoice::hand(const std::string& utf8) {
  if (!ssip_.isOpen()) return false;
  takeEvents();
  if (!answered(ssip_.command("SPEAK", kReplyMs), kBeginsData)) {
    // After an unexpected answer it is unclear what the server expects next. Closing makes hand
    // fail at once until reconnect has made a new connection.
    ssip_.close();
    return false;
  }
  // The server's data mode ends only at the "." line: nothing before it is a command.
  const std::optional<SsipReply> queued =
      ssip_.send(ssipSpeakBlock(utf8), kReplyMs) ? ssip_.awaitReply(kReplyMs) : std::nullopt;
  if (!answered(queued, kQueued)) {
    ssip_.close();
    return false;
  }
  message_ = messageId(*queued);
  speaking_ = true;
  begun_ = false;
  return true;
}

void SpeechdVoice::takeEvents() {
  while (const std::optional<SsipReply> event = ssip_.takeEvent()) {
    // Late events of an earlier text are skipped. If 12 was cancelled and 13 handed over, a
    // CANCELED for 12 must not mark 13 as finished.
    if (messageId(*event) < message_) continue;
    if (event->code == kBegun) begun_ = true;
    if (event->code == kEnded || event->code == kCanceled) speaking_ = false;
  }
}

bool SpeechdVoice::isSpeaking(int mode) {
  if (toFile_) return files_.isSpeaking(mode);
  if (!speaking_) return false;
  // A failed receive makes the voice quiet, so a caller polling for the end does not wait forever;
  // the next speak tries to reconnect.
  if (!ssip_.receive(kPollMs)) {
    speaking_ = false;
    return false;
  }
  takeEvents();
  // Mode 1: handed over and not yet begun.
  return speaking_ && (mode != 1 || !begun_);
}

void SpeechdVoice::stop() {
  if (toFile_) {
    files_.stop();
    return;
  }
  if (speaking_ && ssip_.isOpen()) ssip_.command("CANCEL self", kReplyMs);
  // Quiet at once, without waiting for the CANCELED event. If that event comes after the next text
  // was queued, its lower id makes takeEvents skip it.
  speaking_ = false;
}

std::vector<VoiceEntry> SpeechdVoice::voices() {
  std::vector<VoiceEntry> list;
  // An open connection is shared and left open; otherwise one is made for this call and closed at
  // the end.
  const bool borrowed = ssip_.isOpen();
  const SpeechdPlace place = borrowed ? place_ : speechdPlaceFromEnvironment();
  if (!borrowed && connect(place) != VoiceTrouble::None) return list;
  // A connection lost midway may leave some voices in the list, so it is emptied: the caller gets
  // a finished listing or nothing.
  if (listVoices(place.socketPath, list) != VoiceTrouble::None) list.clear();
  // Listing went through every module; the open voice's is set again.
  if (borrowed) {
    useVoice();
  } else {
    ssip_.close();
  }
  return list;
}

}  // namespace celunova
