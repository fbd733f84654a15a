// SPDX-License-Identifier: MIT
#include "speech/speech.h"

#include <cstdio>

#include "console/console.h"
#include "console/transcript.h"
#include "settings/settings.h"
#include "settings/suite_folder.h"

namespace celunova {
namespace {

std::string withSlash(std::string folder) {
  folder = localPath(std::move(folder));
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool firstIsS(const std::string& value) {
  return !value.empty() && (value[0] == 'S' || value[0] == 's');
}

}  // namespace

Speech::Speech(Settings& settings, Console& console, Transcript& transcript)
    : settings_(settings), console_(console), transcript_(transcript) {
  typingEcho_ = firstIsS(settings_.readSettingDefault("AUDIRA", "FALANDO", "Sim"));
  optionEcho_ = firstIsS(settings_.readSettingDefault("AUDIRA", "ECOAROPCAO", "Sim"));
  speakAll_ = firstIsS(settings_.readSettingDefault("AUDIRA", "FALARTUDO", "Sim"));
}

void Speech::initSpeech(int speed, std::string_view programSoundFolder) {
  settings_.setLegacy(firstIsS(settings_.readSetting("AUDIRA", "LEGADO")));
  if (speed < 1) speed = settingNumber(settings_.readSetting("TRADUTOR", "VELOCIDADE"), 0);
  speed_ = (speed < 1 || speed > 5) ? 3 : speed;
  programSoundFolder_ = withSlash(std::string(programSoundFolder));
  std::string letters = settings_.readSetting("TRADUTOR", "DIRLETRAS");
  if (letters.empty()) letters = soundSetFolder() + "/letras";
  lettersFolder_ = withSlash(letters);
}

void Speech::shutdownSpeech() {
  stopSpeech();
}

void Speech::speakText(std::string_view text) {
  if (console_.keyPressed()) return;
  transcript_.line("speak", text);
}

void Speech::speakChar(uint8_t c) {
  if ((c >= 1 && c <= 11) || (c >= 13 && c <= 31)) return;
  transcript_.line("wav", "_" + std::to_string(c) + ".wav");
}

void Speech::spellText(std::string_view text) {
  for (const char c : text) {
    if (console_.keyPressed()) return;
    speakChar(static_cast<uint8_t>(c));
  }
}

void Speech::playBeep() {
  transcript_.line("tick");
}

void Speech::playClick() {
  flushKeys();
  transcript_.line("tone");
}

bool Speech::isSpeaking() {
  return false;
}

void Speech::stopSpeech() {}

void Speech::waitSpeechEnd() {}

void Speech::flushKeys() {
  while (console_.keyPressed())
    console_.readKey();
}

ExtendedKey Speech::readKeyExtended() {
  ExtendedKey key;
  key.ch = console_.readKey();
  if (key.ch == 0) {
    key.code = console_.readKey();
    if (key.code == 16 || key.code == 17 || key.code == 18) key.ch = console_.readKey();
  }
  if (key.ch >= 32) {
    console_.writeText(std::string(1, static_cast<char>(key.ch)));
    if (optionEcho_) speakChar(key.ch);
  }
  return key;
}

void Speech::pauseFor(int ms) {
  for (int n = ms / 50; n > 0; --n) {
    if (console_.keyPressed()) return;
    console_.delay(50);
  }
}

// Provisional forms: they report what would be said or opened, in the words
// the number and shell layers will use once they land.
void Speech::speakTime() {
  const DateTime t = console_.now();
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", t.hour, t.minute);
  speakText(text);
}

void Speech::speakDate() {
  const DateTime t = console_.now();
  char text[16];
  std::snprintf(text, sizeof text, "%d/%d/%d", t.day, t.month, t.year);
  speakText(text);
}

void Speech::speakBattery() {
  playRecorded("_SEMBAT");
}

void Speech::playDtmf(std::string_view text) {
  for (const char c : text) {
    if (c == '#' || c == '*' || (c >= '0' && c <= '9')) {
      transcript_.line("wav", std::string("dtmf_") + (c == '*' ? 'X' : c) + ".wav");
    }
  }
}

void Speech::openLink(std::string_view name) {
  transcript_.line("open", std::string(name.substr(0, 255)));
}

std::string Speech::recordedPath(std::string_view name) const {
  const std::string& folder =
      (!name.empty() && name.front() == '_') ? lettersFolder_ : programSoundFolder_;
  return folder + std::string(name) + ".wav";
}

bool Speech::recordedExists(std::string_view name) const {
  return fileExists(recordedPath(name));
}

void Speech::playRecorded(std::string_view name) {
  if (!recordedExists(name)) return;
  transcript_.line("wav", std::string(name) + ".wav");
}

}  // namespace celunova
