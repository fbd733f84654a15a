// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/speech.h"

#include <algorithm>

#include "console/console.h"
#include "console/transcript.h"
#include "settings/settings.h"
#include "settings/suite_folder.h"
#include "sound/signal_waves.h"
#include "speech/voice_trouble_text.h"

namespace celunova {
namespace {

// Present and not beginning with N: the suite's "on" for optional switches.
bool switchedOn(const std::string& value) {
  // An empty value, such as that of a key with no default, counts as off; whatever else does not
  // start with N or n counts as on, even "0".
  return !value.empty() && value[0] != 'N' && value[0] != 'n';
}

}  // namespace

// Reads the switches that do not depend on the speed and builds the two signal waves. No voice is
// opened here: that waits for initSpeech. As its last step it makes this object the console's
// sound timeline.
Speech::Speech(Settings& settings, Console& console, Transcript& transcript,
               SpeechServices services)
    : settings_(settings),
      console_(console),
      transcript_(transcript),
      player_(services.player),
      letters_(services.letters),
      power_(services.power),
      launcher_(services.launcher),
      fallback_(services.fallback),
      synth_(console, transcript) {
  typingEcho_ = settingIsYes(settings_.readSettingDefault("AUDIRA", "FALANDO", "Sim"));
  settings_.setLegacy(settingIsYes(settings_.readSetting("AUDIRA", "LEGADO")));
  optionEcho_ = settingIsYes(settings_.readSettingDefault("AUDIRA", "ECOAROPCAO", "Sim"));
  speakAll_ = settingIsYes(settings_.readSettingDefault("AUDIRA", "FALARTUDO", "Sim"));
  signalDivisor_ =
      settingIsYes(settings_.readSettingDefault("AUDIRA", "BIPSCLECSCURTOS", "NAO")) ? 2 : 1;
  tickWave_ = makeTickWave(signalDivisor_);
  toneWave_ = makeToneWave(signalDivisor_);
  player_.selectDevice(settings_.readSetting("TRADUTOR", "SAIDADEAUDIO"));
  console_.setSoundTimeline(this);
}

Speech::~Speech() {
  // Hands the timeline back to the player, or the console would keep a pointer to an object that
  // no longer exists. Console and player therefore have to outlive this one.
  console_.setSoundTimeline(&player_);
}

// While the system voice talks, the end keeps moving 5 ms ahead of the clock. If the player ended
// at 1000 and it is now 1200, the answer is 1205.
int64_t Speech::soundEndsAtMs() {
  const int64_t sound = player_.soundEndsAtMs();
  if (!voiceActive_ || !synth_.familySpeaking()) return sound;
  // A system voice does not tell when it will end: ask again soon.
  constexpr int kAskAgainMs = 5;
  return std::max(sound, console_.clock().nowMs() + kAskAgainMs);
}

// The order matters: speed_ is settled first because it is part of the names of the timing keys,
// and the system voice is opened last because its failure is announced with speakText, which
// should find folders, pauses and switches already set.
void Speech::initSpeech(int speed, std::string_view programSoundFolder) {
  settings_.setLegacy(settingIsYes(settings_.readSetting("AUDIRA", "LEGADO")));
  // The setting is asked only when the caller gives no speed of 1 or more. Whatever is then
  // outside 1 to 5 becomes 3: a missing setting gives 0 and so 3, and so does a caller's 7.
  if (speed < 1) speed = settingNumber(settings_.readSetting("TRADUTOR", "VELOCIDADE"), 0);
  speed_ = (speed < 1 || speed > 5) ? 3 : speed;
  readBuiltInParameters();
  if (const int error = letters_.open(); error != 0) endWithoutVoice(error);
  programSoundFolder_ =
      folderWithSlash(programSoundFolder.empty() ? soundSetFolder() + "/celunova"
                                                 : std::string(programSoundFolder));
  std::string letters = settings_.readSetting("TRADUTOR", "DIRLETRAS");
  if (letters.empty()) letters = soundSetFolder() + "/letras";
  lettersFolder_ = folderWithSlash(letters);
  unspoken_ = settings_.readSettingDefault("AUDIRA", "CARACTERESNAOFALAR", "");
  numbersInWords_ =
      settingIsYes(settings_.readSettingDefault("AUDIRA", "NUMEROSPOREXTENSO", "Sim"));
  datesInWords_ = settingIsYes(settings_.readSettingDefault("AUDIRA", "DATAHORAPOREXTENSO", "Sim"));
  readBuiltInParameters();
  openSystemVoice();
}

// Without its data the built-in voice cannot speak, and a blind user would
// hear nothing: the message goes on screen, to the voice of last resort (the
// tone at least) and, once the screen is gone, to stderr; after Enter the
// program ends with status 1.
void Speech::endWithoutVoice(int error) {
  std::vector<std::string> lines{"Erro de inicializa\xE7\xE3o: " + std::to_string(error),
                                 "Banco de dados de voz: " + letters_.databaseName()};
  if (const std::string part = letters_.unreadable(); !part.empty()) {
    lines.push_back("N\xE3o consegui ler: " + part);
  }
  letters_.close();
  std::string spoken;
  for (const std::string& line : lines) {
    console_.writeLine(line);
    spoken += (spoken.empty() ? "" : ". ") + line;
  }
  console_.setExitFailure(1, lines);
  sayWithFallback(spoken);
  console_.readStandardLine();
  console_.exitProgram();
}

// An empty image means the fallback voice rendered nothing, and the tone takes its place. Both
// ways return after the sound has ended or a key has cut it.
void Speech::sayWithFallback(const std::string& text) {
  const std::vector<uint8_t> image = fallback_.render(text);
  if (image.empty()) {
    transcript_.line("tone");
    playSignal(toneWave_);
    return;
  }
  transcript_.line("voice", text);
  playWaveImageAndWait(image);
}

// Each speed has its own set of keys, the digit being appended to the name: at speed 3 the pause
// after a period is PAUSAPONTO3, or 250 if that is not set. Must run again whenever speed_
// changes.
void Speech::readBuiltInParameters() {
  const auto key = [this](const char* name) {
    return settings_.readSetting("SINTETIZADOR", name + std::to_string(speed_));
  };
  letters_.setTiming(settingNumber(key("CORTEFON"), 0), settingNumber(key("SOBRAFON"), 0),
                     settingNumber(key("INTERPAL"), 0));
  player_.setCompressSpeech(switchedOn(key("CORTAFALA")));
  player_.setFastPlayback(switchedOn(key("RAPIDINHO")));
  periodPause_ = settingNumber(key("PAUSAPONTO"), 250);
  commaPause_ = settingNumber(key("PAUSAVIRG"), 150);
  colonPause_ = settingNumber(key("PAUSADOISPONTOS"), 200);
}

// voiceActive_ is cleared first, so a switched-off or failed system voice leaves the built-in one
// in use.
void Speech::openSystemVoice() {
  voiceActive_ = false;
  if (!switchedOn(settings_.readSetting("TRADUTOR", "SAPI"))) return;
  const auto number = [this](const char* key) {
    return settingNumber(settings_.readSetting("SERVFALA", key), 0);
  };
  const int voice = number("VOZ"), pitch = number("TOM"), family = number("TIPOSAPI");
  int rate = number("VELOCIDADE");
  // For the other families a rate above 10 is dropped to 0, not cut to 10.
  if (family != kSapi4Family && rate > 10) rate = 0;
  voiceActive_ = synth_.synthOpen(voice, rate, pitch, "", family);
  voiceFamily_ = family;
  if (!voiceActive_) reportVoiceTrouble();
}

// The same trouble with the same family is announced once; a change in either is announced again.
// voiceFamily_ must be set before the call.
void Speech::reportVoiceTrouble() {
  const VoiceTrouble trouble = synth_.trouble();
  if (voiceFamily_ == reportedFamily_ && trouble == reportedTrouble_) return;
  reportedFamily_ = voiceFamily_;
  reportedTrouble_ = trouble;
  const std::string& detail = synth_.troubleDetail();
  const std::string notice = voiceTroubleText(synth_.familyName(voiceFamily_), trouble);
  speakText(detail.empty() ? notice : detail + ". " + notice);
}

// Lets the current speech finish, unless a key cuts it, and closes the voices only after
// everything has been stopped.
void Speech::shutdownSpeech() {
  waitWhileSpeaking();
  stopSpeech();
  if (voiceActive_) synth_.synthClose();
  voiceActive_ = false;
  letters_.close();
}

// More than a question: a waiting key stops the speech. The key is not read here, so it stays for
// whoever reads next.
bool Speech::isSpeaking() {
  if (console_.keyPressed()) {
    stopSpeech();
    return false;
  }
  const bool sound = player_.soundIsPlaying();
  return voiceActive_ ? sound || synth_.synthIsSpeaking(0) : sound;
}

void Speech::stopSpeech() {
  player_.stopSound();
  stopRequested_ = true;
  // The kIrielFamily voice is told to stop without being asked whether it speaks; the others are
  // told only while they do.
  if (voiceActive_ && (voiceFamily_ == kIrielFamily || synth_.synthIsSpeaking(0))) {
    synth_.synthStop();
  }
}

// Ends with the sound or at a key, since isSpeaking() then stops everything and answers false.
void Speech::waitWhileSpeaking() {
  while (isSpeaking())
    console_.delay(player_.quietStepMs());
}

// Costs nothing when no speech is pending. The flag is cleared after the wait, so a second call
// returns at once.
void Speech::waitSpeechEnd() {
  if (!speechPending_) return;
  waitWhileSpeaking();
  speechPending_ = false;
}

void Speech::flushKeys() {
  while (console_.keyPressed())
    console_.readKey();
}

// A special key arrives as 0 followed by its code. Codes 66 and 101 speak the time and the date
// and are used up here: the loop goes on to the next key and the caller does not see them.
ExtendedKey Speech::readKeyExtended() {
  for (;;) {
    waitWhileSpeaking();
    ExtendedKey key;
    key.ch = console_.readKey();
    if (key.ch == 0) {
      key.code = console_.readKey();
      // After these three codes one more value follows and becomes key.ch; left unread, it would
      // be taken for the next key.
      if (key.code == 16 || key.code == 17 || key.code == 18) key.ch = console_.readKey();
    }
    if (key.ch == 0 && key.code == 66) {
      speakTime();
      continue;
    }
    if (key.ch == 0 && key.code == 101) {
      speakDate();
      continue;
    }
    if (key.ch >= 32) {
      console_.writeText(std::string(1, static_cast<char>(key.ch)));
      if (optionEcho_) speakChar(key.ch);
    }
    return key;
  }
}

// Waits in steps of 50 ms so that a key can end the pause, and leaves the key unread. The
// remainder is dropped: 130 waits 100 ms, and less than 50 does not wait at all.
void Speech::pauseFor(int ms) {
  transcript_.line("pause", std::to_string(ms));
  for (int n = ms / 50; n > 0; --n) {
    if (console_.keyPressed()) return;
    console_.delay(50);
  }
}

// A leading underscore chooses the folder of letters and words, any other name the program's
// messages. Both folders were given their closing slash in initSpeech.
std::string Speech::recordedPath(std::string_view name) const {
  const std::string& folder =
      (!name.empty() && name.front() == '_') ? lettersFolder_ : programSoundFolder_;
  return folder + std::string(name) + ".wav";
}

bool Speech::recordedExists(std::string_view name) const {
  return fileExists(recordedPath(name));
}

// Waits for speech still pending, but adds no wait for the new sound, unlike playWaveImageAndWait.
void Speech::playRecorded(std::string_view name) {
  waitSpeechEnd();
  player_.playWaveFile(recordedPath(name));
}

void Speech::playWaveImageAndWait(std::span<const uint8_t> image) {
  waitSpeechEnd();
  player_.playWaveImage(image);
  waitWhileSpeaking();
}

// Does not wait for earlier speech; the tick and tone methods call waitSpeechEnd() before they
// come here.
void Speech::playSignal(const std::vector<uint8_t>& wave) {
  player_.playWaveImage(wave);
  waitWhileSpeaking();
}

// Speech compression is switched off for the tick and then put back as it was. That works because
// playSignal returns only when the tick has ended or been stopped.
void Speech::playBeep() {
  waitSpeechEnd();
  transcript_.line("tick");
  const bool compress = player_.compressSpeech();
  player_.setCompressSpeech(false);
  playSignal(tickWave_);
  player_.setCompressSpeech(compress);
}

// A key still waiting would make isSpeaking() stop the tone at once, so the keys are thrown away
// first. This comes after the wait, to catch those pressed during the speech too.
void Speech::playClick() {
  waitSpeechEnd();
  flushKeys();
  playClickKeepingKeys();
}

// For callers that need the typed keys: they stay in the queue, at the price that one already
// waiting cuts the tone short.
void Speech::playClickKeepingKeys() {
  waitSpeechEnd();
  transcript_.line("tone");
  playSignal(toneWave_);
}

}  // namespace celunova
