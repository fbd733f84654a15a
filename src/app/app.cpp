// SPDX-License-Identifier: MIT
#include "app/app.h"

#include "console/console.h"
#include "settings/settings.h"
#include "settings/suite_folder.h"
#include "speech/speech.h"

namespace celunova {

App::App(Settings& settings, Console& console, Speech& speech)
    : settings_(settings),
      console_(console),
      speech_(speech),
      messages_(console, speech),
      events_(console, speech, messages_),
      sheet_(events_),
      display_(console, sheet_),
      cells_(console, speech, sheet_),
      moves_(sheet_, display_, cells_, speech),
      loop_({console, speech, sheet_, messages_, display_, cells_, moves_}) {}

void App::run(const std::vector<std::string>& args) {
  startUp(args);
  loop_.mainLoop();
}

void App::startUp(const std::vector<std::string>& args) {
  std::string soundFolder = settings_.readSetting("CELUNOVA", "DIRCELUNOVA");
  if (soundFolder.empty()) soundFolder = soundSetFolder() + "/celunova";
  speech_.initSpeech(0, soundFolder);
  newSheet(true);
  speech_.playRecorded("PLINIC");
  speech_.speakText("1.1");
  sheet_.pendingEntry.clear();
  sheet_.announceCellName = true;
  console_.setWindowTitle("Celunova");
  if (!args.empty()) {
    // Loading and importing arrive with the file formats; the names are kept already.
    sheet_.sheetName = args.front();
    sheet_.fileName = sheet_.sheetName;
  }
}

void App::newSheet(bool silent) {
  if (!silent) {
    console_.gotoXY(1, 2);
    messages_.showMessage("PLCNFNOV");
    const uint8_t answer = console_.readKey();
    if (answer != 's' && answer != 'S') {
      messages_.showMessage("PLDESIS");
      return;
    }
  }
  sheet_.clearAllCells();
  sheet_.resetState();
  display_.drawScreen();
  display_.redrawSheet();
}

void App::shutDown() {
  console_.captureScreenOut();
  speech_.shutdownSpeech();
  console_.gotoXY(1, 25);
  console_.clearToEndOfLine();
  console_.exitProgram();
}

}  // namespace celunova
