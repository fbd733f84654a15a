// SPDX-License-Identifier: MIT
// The speech layer: everything the program says goes through here. It speaks
// texts, characters and spellings, plays the two signal sounds and recorded
// messages, and offers the spoken date and time keys. Sound and speech run
// while the program keeps handling keys; a queued key stops them (the key
// stays queued). One Speech object serves the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace celunova {

class Console;
class Settings;
class Transcript;

struct ExtendedKey {
  uint8_t ch = 0;     // the byte read, 0 for an extended key
  uint8_t code = 32;  // the extended code, or 32 for an ordinary key
};

class Speech {
 public:
  Speech(Settings& settings, Console& console, Transcript& transcript);
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  // speed 0 takes the setting; the folder holds the program's recorded messages.
  void initSpeech(int speed, std::string_view programSoundFolder);
  void shutdownSpeech();

  void speakText(std::string_view text);
  void speakChar(uint8_t c);
  void spellText(std::string_view text);
  void playBeep();   // the tick; queued keys stay
  void playClick();  // the tone; discards queued keys
  bool isSpeaking();
  void stopSpeech();
  void waitSpeechEnd();
  void flushKeys();
  ExtendedKey readKeyExtended();
  void pauseFor(int ms);

  // The suite's spoken keys: time (F8), date (Ctrl+F8), battery (Ctrl+F11),
  // DTMF tones of a text, and opening a web address or file.
  void speakTime();
  void speakDate();
  void speakBattery();
  void playDtmf(std::string_view text);
  void openLink(std::string_view name);

  // While on, playing a recording returns at once instead of waiting for its end.
  bool noWait() const { return noWait_; }
  void setNoWait(bool on) { noWait_ = on; }

  // Recorded messages: names beginning with "_" come from the letters folder,
  // the others from the program's sound folder.
  bool recordedExists(std::string_view name) const;
  void playRecorded(std::string_view name);

  // Echo settings read at start-up.
  bool typingEcho() const { return typingEcho_; }
  void setTypingEcho(bool on) { typingEcho_ = on; }  // F4 in the line editor
  bool optionEcho() const { return optionEcho_; }
  bool speakAll() const { return speakAll_; }
  int speed() const { return speed_; }
  const std::string& programSoundFolder() const { return programSoundFolder_; }
  const std::string& lettersFolder() const { return lettersFolder_; }

 private:
  std::string recordedPath(std::string_view name) const;

  Settings& settings_;
  Console& console_;
  Transcript& transcript_;
  int speed_ = 3;
  std::string programSoundFolder_;
  std::string lettersFolder_;
  bool typingEcho_ = true;
  bool optionEcho_ = true;
  bool speakAll_ = true;
  bool noWait_ = false;
};

}  // namespace celunova
