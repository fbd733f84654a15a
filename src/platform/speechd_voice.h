// SPDX-License-Identifier: GPL-3.0-or-later
// The SAPI 5 family on Linux: speech-dispatcher, the desktop's speech
// service, spoken to in SSIP over its unix socket. It is started the way the
// desktop starts it when it is not running (never for an address the user
// gave), and polled from the program's thread: is-speaking follows its
// BEGIN, END and CANCELED events, stop is CANCEL. A server that went away is
// connected to again at the next text. speech-dispatcher cannot write wave
// files, so a request for one is rendered by the `files` family (espeak-ng,
// with its Brazilian voice). Listing the voices takes the server half a second
// (espeak-ng gives thousands of variants): the list is kept for as long as
// the same server runs with the same modules. The voice borrows that family.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/speechd_place.h"
#include "platform/ssip_connection.h"
#include "speech/system_voice.h"

namespace celunova {

class SpeechdVoice final : public SystemVoice {
 public:
  explicit SpeechdVoice(SystemVoice& files) : files_(files) {}
  ~SpeechdVoice() override { close(); }
  SpeechdVoice(const SpeechdVoice&) = delete;
  SpeechdVoice& operator=(const SpeechdVoice&) = delete;

  std::string_view familyName() const override { return "speech-dispatcher"; }
  // Voice 0 and numbers past the end take the first voice at the normal rate.
  VoiceTrouble open(const VoiceRequest& request) override;
  void close() override;
  bool speak(std::string_view cp1252) override;
  // Mode 1: a text was handed over and its BEGIN has not come yet.
  bool isSpeaking(int mode) override;
  void stop() override;
  VoiceTrouble trouble() const override { return trouble_; }
  // The voices of every output module; names and languages as the server gives them.
  std::vector<VoiceEntry> voices() override;

 private:
  VoiceTrouble connect(const SpeechdPlace& place);
  VoiceTrouble listVoices(const std::string& socketPath, std::vector<VoiceEntry>& list);
  bool useVoice();
  bool reconnect();
  bool hand(const std::string& utf8);
  void takeEvents();

  SystemVoice& files_;
  bool toFile_ = false;
  SpeechdPlace place_;  // where it was opened, and is sought again
  SsipConnection ssip_;
  VoiceTrouble trouble_ = VoiceTrouble::None;
  VoiceEntry voice_;  // id: module TAB the server's name for it
  int rate_ = 0;
  bool opened_ = false;
  bool speaking_ = false;
  bool begun_ = false;  // BEGIN came for the last text
  long message_ = 0;    // the id of the last text handed over

  // A server's socket file: one that starts again binds a new one.
  struct SocketStamp {
    std::string path;
    uint64_t device = 0, inode = 0;
    int64_t changedNs = 0;
    bool operator==(const SocketStamp&) const = default;
  };
  struct Listing {
    SocketStamp socket;
    std::vector<std::string> modules;
    std::vector<VoiceEntry> voices;
  };
  static std::optional<SocketStamp> stampOf(const std::string& socketPath);
  std::optional<Listing> listing_;  // the last full list, and where it came from
};

}  // namespace celunova
