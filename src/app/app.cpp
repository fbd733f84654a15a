// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

#include "console/console.h"
#include "settings/settings.h"
#include "settings/suite_folder.h"
#include "speech/speech.h"

namespace celunova {
namespace {

// The copies that keep unsaved work go beside the user's settings.
std::string recoveryFolder(const Settings& settings) {
  // For "/home/u/user.ini" the last slash is at 7 and the folder is "/home/u"; a bare "user.ini"
  // gives ".", and "/user.ini" gives "/", because cutting before a slash at 0 would leave an empty
  // name. An empty userFile gives an empty folder.
  const std::string& file = settings.location().userFile;
  const size_t slash = file.rfind('/');
  if (file.empty()) return {};
  return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace

// Members are built in the order app.h declares them, whatever the order of this list. The calls
// to parts() hand out members that must already exist, so a module that takes them has to be
// declared below them all.
App::App(Settings& settings, Console& console, Speech& speech, Midi& midi)
    : settings_(settings),
      console_(console),
      speech_(speech),
      magnifier_(console),
      braille_(console, speech.player()),
      messages_(console, speech),
      events_(console, speech, messages_),
      sheet_(events_),
      history_(sheet_, view_),
      headers_(speech, messages_, sheet_, view_),
      valueChanges_(speech, messages_, view_),
      display_(console, sheet_, view_),
      cells_(console, speech, sheet_, view_, headers_),
      moves_(sheet_, view_, display_, cells_, speech),
      editor_(console, speech, widgetHooks_),
      options_(console, speech, widgetHooks_),
      engine_(sheet_),
      chooser_(console, speech, settings, widgetHooks_),
      files_({console, messages_, sheet_, view_, engine_, display_, editor_, chooser_, chosenNames_,
              changes_}),
      recovery_({console, messages_, sheet_, view_, engine_, display_, changes_, fileSystem_},
                recoveryFolder(settings), settings.location().mayCreateFolder),
      entry_(parts()),
      cellCommands_(parts()),
      search_(parts()),
      blocks_(parts()),
      blockFill_(parts()),
      edits_(parts()),
      assistant_(parts()),
      formulas_(parts()),
      undo_(parts(), history_),
      voices_(parts(), settings),
      menus_(parts(), {cellCommands_, search_, blocks_, blockFill_, edits_, voices_, history_}),
      whereAmI_(parts(), changes_),
      loop_(parts(), {entry_, cellCommands_, search_, menus_, blockFill_, edits_, assistant_,
                      formulas_, headers_, valueChanges_, recovery_, whereAmI_, history_, undo_}),
      review_(console, speech, widgetHooks_),
      music_(parts(), midi) {
  // The hooks capture this, which stays valid because App can be neither copied nor moved.
  hooks_.musicalizeBlock = [this] { music_.musicalizeBlock(); };
  // sheet_ is built with events_, and display_ needs sheet_, so events_ can't be given the display
  // or the change report in its constructor. The circle is closed here, once all three exist.
  events_.setDisplay(display_);
  events_.setChangeReport(valueChanges_);
  connectFileCommands();
  hooks_.newSheet = [this](AskFirst ask) { newSheet(ask); };
  hooks_.endProgram = [this] { shutDown(); };
  // The console keeps a pointer to a member of App, so the destructor has to take it back.
  console_.setCloseGuard(&closeQuestion_);
  // The clock is read again on each call, so a program left open past midnight gets the new day.
  engine_.setToday([this] {
    const DateTime now = console_.now();
    return CalendarDate{now.year, now.month, now.day};
  });
}

App::~App() {
  // The console belongs to the caller and may live longer than App. A destructor's body runs
  // before the members are destroyed, so the console lets go of closeQuestion_ while it still
  // exists.
  console_.setCloseGuard(nullptr);
}

// Sheet and CSV files share readCommand, and XLSX and ODS share one import and one export command;
// the argument bound here is what tells them apart.
void App::connectFileCommands() {
  hooks_.saveCommand = [this] { files_.saveCommand(); };
  hooks_.readCommand = [this] { files_.readCommand(ReadFormat::Sheet); };
  hooks_.importCommand = [this] { files_.readCommand(ReadFormat::Csv); };
  hooks_.exportTxt = [this] { files_.exportTxtCommand(); };
  hooks_.exportCsv = [this] { files_.exportCsvCommand(); };
  hooks_.importXlsx = [this] { files_.importOfficeCommand(OfficeFormat::kXlsx); };
  hooks_.exportXlsx = [this] { files_.exportOfficeCommand(OfficeFormat::kXlsx); };
  hooks_.importOds = [this] { files_.importOfficeCommand(OfficeFormat::kOds); };
  hooks_.exportOds = [this] { files_.exportOfficeCommand(OfficeFormat::kOds); };
  hooks_.renameSheet = [this] { files_.renameCommand(); };
  hooks_.saveSheet = [this](const std::string& name) { return files_.saveSheet(name); };
}

// First called while App is still being built, from the initializer of entry_, when everything
// listed here has been constructed. The values are matched to UiParts by position, so both orders
// must change together.
UiParts App::parts() {
  return {console_, speech_, sheet_,   view_,   messages_, display_,    cells_,
          moves_,   editor_, options_, engine_, hooks_,    widgetHooks_};
}

// Declared [[noreturn]], so mainLoop must not return either; the way out is shutDown, reached
// through the endProgram hook.
void App::run(const std::vector<std::string>& args) {
  startUp(args);
  loop_.mainLoop();
}

void App::startUp(const std::vector<std::string>& args) {
  std::string soundFolder = settings_.readSetting("CELUNOVA", "DIRCELUNOVA");
  // Without a folder in the settings, the "celunova" folder inside the sound set is used.
  if (soundFolder.empty()) soundFolder = soundSetFolder() + "/celunova";
  // The low-vision settings come first, as speech starts; then the magnified
  // line moves to the bottom row, clear of the sheet's working rows.
  magnifier_.start(settings_);
  speech_.initSpeech(0, soundFolder);
  const BrailleStart braille = braille_.start();
  // The factor is read before the magnifier is closed, since both arguments of the new one come
  // from it: a factor of 4 puts the line at row 21, and 3 at row 22.
  const int factor = magnifier_.magnification();
  magnifier_.closeMagnifier();
  magnifier_.createMagnifierFont(25 - factor, factor);
  // With No there is no question and no wait for a key: the empty sheet is drawn at once, before
  // the greeting.
  newSheet(AskFirst::No);
  speech_.playRecorded("PLINIC");
  speech_.speakText("1.1");
  if (!console_.showsWholeScreen()) messages_.sayMessage("PLTELPEQ");
  // A terminal has neither keys going up nor a magnified line: say so once.
  if (braille == BrailleStart::NeedsKeyUps) messages_.sayMessage("PLBRLTER");
  if (magnifier_.magnification() != 0 && console_.isTerminal()) messages_.sayMessage("PLAMPTER");
  view_.pendingEntry.clear();
  view_.announceCellName = true;
  headers_.start(settings_);
  valueChanges_.start(settings_);
  console_.setWindowTitle("Celunova");
  // A sheet taken back from a run that ended without saving comes instead of the file named.
  if (recovery_.offerLeftSheets()) return;
  // Just the first argument is opened; further ones are ignored.
  if (!args.empty()) files_.openStartFile(args.front());
}

void App::newSheet(AskFirst ask) {
  if (ask == AskFirst::Yes) {
    console_.gotoXY(1, 2);
    messages_.showMessage("PLCNFNOV");
    const uint8_t answer = console_.readKey();
    // Any key but s or S cancels, and nothing has been touched by then.
    if (answer != 's' && answer != 'S') {
      messages_.showMessage("PLDESIS");
      return;
    }
  }
  sheet_.clearAllCells();
  sheet_.resetState();
  // Marked after the clearing, so that the empty sheet is the state that counts as saved.
  changes_.markSaved();
  // The view goes back to its start before the drawing, which would otherwise show the old
  // position.
  view_.reset();
  display_.drawScreen();
  display_.redrawSheet();
}

void App::shutDown() {
  // The finish menu's ends: saved, or abandoned on purpose.
  recovery_.discard();
  console_.captureScreenOut();
  speech_.shutdownSpeech();
  console_.gotoXY(1, 25);
  console_.clearToEndOfLine();
  // Control doesn't come back from here, so the recovery copies and the speech have to be dealt
  // with above.
  console_.exitProgram();
}

}  // namespace celunova
