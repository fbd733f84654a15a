// SPDX-License-Identifier: GPL-3.0-or-later
// The speech layer: everything the program says goes through here. It speaks
// texts, characters and spellings, plays the two signal sounds and recorded
// messages, says numbers, the date and the time with recorded words, and
// offers the battery report, DTMF tones and the opening of links. By default
// it speaks by itself (recorded sounds through the SoundPlayer, runs of letters
// through the letter voice); a configured system voice takes whole texts
// instead. A queued key stops speech and sound (the key stays queued). One
// Speech object serves the program; it borrows every collaborator and holds
// the switch over the system-voice families, which main fills in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/sound_timeline.h"
#include "sound/sound_player.h"
#include "speech/letter_run_voice.h"
#include "speech/speech_platform.h"
#include "speech/synth_switch.h"

namespace celunova {

class Console;
class Settings;
class Transcript;

struct ExtendedKey {
  uint8_t ch = 0;     // the byte read, 0 for an extended key
  uint8_t code = 32;  // the extended code, or 32 for an ordinary key
};

struct SpeechServices {
  SoundPlayer& player;
  LetterRunVoice& letters;
  PowerSource& power;
  ProgramLauncher& launcher;
  FallbackVoice& fallback;
};

class Speech final : public SoundTimeline {
 public:
  // Takes the console's sound timeline over from the player for as long as it
  // lives, so that key scripts also wait for a system voice.
  Speech(Settings& settings, Console& console, Transcript& transcript, SpeechServices services);
  ~Speech() override;
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  // The system-voice families initSpeech can open; none registered by default.
  SynthSwitch& synth() { return synth_; }
  // The player's end of sound, or a little later while a system voice still speaks.
  int64_t soundEndsAtMs() override;

  // speed 0 takes the setting; the folder holds the program's recorded
  // messages (empty: the installed sound set's).
  void initSpeech(int speed, std::string_view programSoundFolder);
  void shutdownSpeech();

  void speakText(std::string_view text);
  void speakChar(uint8_t c);
  void spellText(std::string_view text);
  void playBeep();   // the tick; queued keys stay
  void playClick();  // the tone; discards queued keys
  // The same tone for a confirmation or a failed computation: the keys typed
  // after it stay queued, so typing ahead loses nothing.
  void playClickKeepingKeys();
  bool isSpeaking();
  void stopSpeech();
  void waitSpeechEnd();
  void flushKeys();
  ExtendedKey readKeyExtended();
  void pauseFor(int ms);
  void playDtmf(std::string_view text);
  void speakBattery();
  void openLink(std::string_view name);
  // Opens a page of the program's own (the user guide, `path` in cp1252)
  // with the program that opens web pages (PROG.HTM), or the desktop's opener.
  void openPage(const std::string& path);

  // Recorded messages: names beginning with "_" come from the letters folder,
  // the others from the program's sound folder.
  bool recordedExists(std::string_view name) const;
  void playRecorded(std::string_view name);
  // Plays an image (the letter voice's output), waiting for it to end.
  void playWaveImageAndWait(std::span<const uint8_t> image);

  // Numbers, date and time in recorded words.
  void speakNumberWords(std::string_view words, int feminine);
  void speakTimeOf(int hour, int minute);
  void speakDateOf(int day, int month, int year);
  void speakTime();
  void speakDate();

  // While on, playing a recording returns at once instead of waiting for its
  // end (the line editor lets sounds play on while keys are read).
  bool noWait() const { return player_.noWait(); }
  void setNoWait(bool on) { player_.setNoWait(on); }

  // Settings read at start-up.
  bool typingEcho() const { return typingEcho_; }
  void setTypingEcho(bool on) { typingEcho_ = on; }  // F4 in the line editor
  bool optionEcho() const { return optionEcho_; }
  bool speakAll() const { return speakAll_; }
  int speed() const { return speed_; }
  const std::string& programSoundFolder() const { return programSoundFolder_; }
  const std::string& lettersFolder() const { return lettersFolder_; }
  bool voiceActive() const { return voiceActive_; }
  int voiceFamily() const { return voiceFamily_; }
  SoundPlayer& player() { return player_; }
  const std::vector<uint8_t>& tickWave() const { return tickWave_; }
  const std::vector<uint8_t>& toneWave() const { return toneWave_; }

 private:
  std::string recordedPath(std::string_view name) const;
  [[noreturn]] void endWithoutVoice(int error);
  void sayWithFallback(const std::string& text);
  void readBuiltInParameters();
  void openSystemVoice();
  // Says once, with the built-in output, why the system voice is not speaking.
  void reportVoiceTrouble();
  void speakBuiltIn(std::string text);
  void speakDigits(std::string_view run);
  void speakOther(std::string_view rest, int& repeat, char& last);
  void punctuation(char mark, char next);
  void waitWhileSpeaking();
  void launch(const std::string& program, const std::string& argument, const std::string& folder);
  void playSignal(const std::vector<uint8_t>& wave);

  Settings& settings_;
  Console& console_;
  Transcript& transcript_;
  SoundPlayer& player_;
  LetterRunVoice& letters_;
  PowerSource& power_;
  ProgramLauncher& launcher_;
  FallbackVoice& fallback_;
  SynthSwitch synth_;

  int speed_ = 3;
  int periodPause_ = 250;
  int commaPause_ = 150;
  int colonPause_ = 200;
  std::string programSoundFolder_;
  std::string lettersFolder_;
  std::string unspoken_;  // CARACTERESNAOFALAR
  // NUMEROSPOREXTENSO: digit runs of up to twelve digits in words (off: up to six).
  bool numbersInWords_ = true;
  // DATAHORAPOREXTENSO: dates and times in words (off: their characters).
  bool datesInWords_ = true;
  bool voiceActive_ = false;
  int voiceFamily_ = 5;
  // The last trouble said, so that reopening the same voice does not repeat it.
  int reportedFamily_ = 0;
  VoiceTrouble reportedTrouble_ = VoiceTrouble::None;
  bool speechPending_ = true;
  bool stopRequested_ = false;
  bool typingEcho_ = true;
  bool optionEcho_ = true;
  bool speakAll_ = true;
  int signalDivisor_ = 1;
  std::vector<uint8_t> tickWave_;
  std::vector<uint8_t> toneWave_;
  std::vector<uint8_t> words_;  // speakNumberWords' collection buffer
};

}  // namespace celunova
