// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_commands.h"

#include "app/chosen_file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/messages.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "app/unsaved_changes.h"
#include "console/console.h"
#include "console/test_console_backend.h"
#include "disk/disk_test_support.h"
#include "settings/settings.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "speech/speech.h"
#include "speech/speech_test_support.h"
#include "text/cp1252.h"
#include "widgets/file_chooser.h"
#include "widgets/line_editor.h"
#include "widgets/test_widget_hooks.h"

namespace celunova {
namespace {

namespace fs = std::filesystem;

// Runs the file commands against real files in a temporary folder. A test queues the user's keys,
// calls a command, and then checks the view's file name, the sheet, the files on disk and the
// messages read back from the speech transcript. The fixture wires up all the parts by reference,
// so the order of its members matters, and keys must be queued before the command that reads them.
// The event sink counts recalculations, which shows that a read triggers exactly one.
class QuietSheetEvents : public SheetEvents {
 public:
  void tone() override {}
  // Keys are queued before a command starts; answering no keeps the sheet from taking them for a
  // key pressed while it works.
  bool keyWaiting() override { return false; }
  void recalculated() override { ++recalculations; }

  int recalculations = 0;
};

// mkdtemp replaces the X characters in place, so the pattern must be a writable string. Each
// fixture gets a folder of its own, and tests cannot meet each other's files.
fs::path makeFolder() {
  std::string pattern = (fs::temp_directory_path() / "celunova-filecmd-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// Binary mode leaves line ends alone, so the tests can compare "\r\n" exactly.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class FileCommandsTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs. The transcript goes into the test's own
  // folder, where messagesSaid reads it back.
  FileCommandsTest() {
    fs::create_directories(folder_ / "som");
    transcript.open((folder_ / "transcript.txt").string());
    speech.initSpeech(0, (folder_ / "som").string());
  }
  // This runs before the members are destroyed, so the transcript is still open; POSIX allows an
  // open file to be removed.
  ~FileCommandsTest() override { fs::remove_all(folder_); }

  // The message texts spoken so far, in order, leaving out the editor's echo.
  std::vector<std::string> messagesSaid() {
    // The transcript is still open for writing, and without the flush the last messages could be
    // missing from the file read here.
    transcript.flush();
    std::ifstream in(folder_ / "transcript.txt");
    std::vector<std::string> said;
    for (std::string line; std::getline(in, line);) {
      // "speak " has six characters, so the text starts at 6. A size above 7 asks for at least two
      // characters of text: "speak a" (7) is dropped as echo, "speak Ok" (8) yields "Ok".
      if (line.starts_with("speak ") && line.size() > 7) said.push_back(line.substr(6));
    }
    return said;
  }
  // Appends to the queue, so answers are read in the order typed. Keys a command did not read stay
  // for the next one, which is why tests check that the queue ends empty.
  void type(const std::string& keys) { backend.pending += keys; }
  // Rows count from 1 here and from 0 in the screen: row(25) reads index 24.
  std::string row(int r) const { return std::string(console.screen().rowText(r - 1)); }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  // Stays first among the members: settings takes its path, and members are initialised in the
  // order of declaration.
  fs::path folder_ = makeFolder();
  Settings settings{{(folder_ / "Audira.ini").string(), "", "/p", "/s"}};
  TestConsoleBackend backend;
  VirtualClock clock;
  Transcript transcript;
  Console console{settings, backend, clock, transcript};
  testing::SpeechKit speechKit{console, transcript};
  Speech speech{settings, console, transcript, speechKit.services()};
  Messages messages{console, speech};
  QuietSheetEvents events;
  Sheet sheet{events};
  SheetView view;
  SheetEngine engine{sheet};
  SheetDisplay display{console, sheet, view};
  TestWidgetHooks hooks;
  LineEditor editor{console, speech, hooks};
  FileChooser chooser{console, speech, settings, hooks};
  PosixFileSystem disk;
  ChosenFileNames files{disk};
  UnsavedChanges changes{sheet};
  // Stays last, as it holds references to the members above.
  FileCommands commands{
      {console, messages, sheet, view, engine, display, editor, chooser, files, changes}};

  void enter(CellPlace place, std::string_view text) {
    // Entering without recalculation leaves the counter at zero, so a later count of 1 belongs to
    // the command under test.
    engine.enterCellText(place, text, EntryRecalc::kNone);
  }
};

using Said = std::vector<std::string>;

TEST_F(FileCommandsTest, SaveAsksForANameOnceAndReportsEachStep) {
  enter({1, 1}, "12");
  // The name is typed without an extension; the command adds "PLA".
  type(path("vendas") + "\r");
  commands.saveCommand();
  EXPECT_EQ(view.fileName, path("vendas.PLA"));
  EXPECT_TRUE(fs::exists(path("vendas.PLA")));
  const Said said = messagesSaid();
  ASSERT_GE(said.size(), 3u);
  // Only the last three messages are compared, since the question for the name is spoken before
  // them.
  EXPECT_EQ(Said(said.end() - 3, said.end()),
            (Said{"Gravando planilha", "Ok", "Planilha gravada"}));
  commands.saveCommand();  // named now: no question
  EXPECT_TRUE(backend.pending.empty());
}

TEST_F(FileCommandsTest, SaveFailuresSayWhy) {
  // The link's target does not exist, which gives the second case below its error.
  fs::create_symlink(path("sumiu.PLA"), path("atalho.PLA"));
  const struct {
    testing::FailingFileSystem::Step step;
    const char* name;
    const char* said;
  } kCases[] = {
      {testing::FailingFileSystem::Step::kNone, "falta/vendas.PLA",
       "Erro de escrita em disco: a pasta n\xC3\xA3o existe"},
      {testing::FailingFileSystem::Step::kNone, "atalho.PLA",
       "Erro de escrita em disco: o link simb\xC3\xB3lico n\xC3\xA3o leva a um arquivo"},
      {testing::FailingFileSystem::Step::kAppend, "vendas.PLA",
       "Erro de escrita em disco: o disco est\xC3\xA1 cheio"},
      {testing::FailingFileSystem::Step::kRename, "vendas.PLA", "Erro de escrita em disco"},
  };
  // The first two cases fail through the path itself, with no step made to fail; the other two
  // fail inside the file system. Each case sets the view's name first, so saving asks no question.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::FailingFileSystem failing(c.step);
    ChosenFileNames names(failing);
    FileCommands failingCommands{
        {console, messages, sheet, view, engine, display, editor, chooser, names, changes}};
    view.fileName = path(c.name);
    failingCommands.saveCommand();
    EXPECT_EQ(messagesSaid().back(), c.said);
    // The expected texts are UTF-8 while the screen holds cp1252, so they are converted before the
    // search.
    EXPECT_NE(row(25).find(utf8ToCp1252(c.said)), std::string::npos) << row(25);
  }
  // A failed save neither creates the link's target nor replaces the link with a file.
  EXPECT_FALSE(fs::exists(path("sumiu.PLA")));
  EXPECT_TRUE(fs::is_symlink(path("atalho.PLA")));
  EXPECT_FALSE(commands.saveSheet(""));
}

TEST_F(FileCommandsTest, ReadOffersToSaveThenLoadsAndRecalculates) {
  sheet.sheetName = "vendas";
  enter({2, 3}, "=A1");
  ASSERT_TRUE(commands.saveSheet(path("vendas.PLA")));
  // "n" declines the offer to save and the rest answers the question for the name. The extension
  // typed in lower case comes back as "PLA" in the view.
  type("n" + path("vendas.pla") + "\r");
  commands.readCommand(ReadFormat::Sheet);
  EXPECT_EQ(sheet.cellAt({2, 3})->text, "=A1");
  EXPECT_EQ(view.fileName, path("vendas.PLA"));
  EXPECT_EQ(events.recalculations, 1);
  EXPECT_EQ(backend.title, "Celunova vendas");
  const Said said = messagesSaid();
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(Said(said.end() - 2, said.end()), (Said{"Lendo planilha", "Planilha lida"}));
}

TEST_F(FileCommandsTest, AFilePickedFromTheListOpensEvenWithoutACp1252Name) {
  enter({1, 1}, "12");
  ASSERT_TRUE(commands.saveSheet(path("x.PLA")));
  // The literal is split because a hex escape takes in every hex digit that follows, and "d" is
  // one.
  const std::string disk = path(
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA.PLA");  // Łódź.PLA
  fs::rename(path("x.PLA"), disk);
  // Emptying the cell makes sure that the "12" found later came from the file.
  enter({1, 1}, "");
  // No question about saving (the sheet is empty); the folder, Down for the list, Enter.
  type(path("") + std::string("\0\x50", 2) + "\r");
  commands.readCommand(ReadFormat::Sheet);
  ASSERT_TRUE(sheet.cellExists({1, 1}));
  EXPECT_EQ(sheet.cellAt({1, 1})->text, "12");
  commands.saveCommand();
  EXPECT_TRUE(fs::exists(disk));
  // Ł and ź are not in cp1252, so a name rebuilt from that text would carry question marks. The
  // save has to go back to the file picked from the list instead.
  EXPECT_FALSE(
      fs::exists(path("?\xC3\xB3"
                      "d?.PLA")));
}

TEST_F(FileCommandsTest, ReadErrorWaitsForAKeyAndKeepsWhatWasRead) {
  std::ofstream(path("ruim.PLA"), std::ios::binary) << "*\r\n1 1\r\nCa\r\n@\r\n*\r\n1 2\r\nX\r\n";
  // After Enter, "x" answers the wait for a key that follows the error; the empty queue below
  // proves that it was read.
  type(path("ruim") + "\rx");
  commands.readCommand(ReadFormat::Sheet);
  EXPECT_TRUE(backend.pending.empty());
  // The first record was complete before the bad one, so its text stays in the sheet, and the
  // results are still recalculated.
  EXPECT_EQ(sheet.cellAt({1, 1})->text, "a");
  EXPECT_EQ(events.recalculations, 1);
  type("x");
  EXPECT_FALSE(commands.loadSheet(path("ruim.PLA")));
  EXPECT_TRUE(backend.pending.empty());
}

TEST_F(FileCommandsTest, AFileThatCouldNotBeReadIsNeverSavedOverWithoutAQuestion) {
  const std::string bad = "*\r\n1 1\r\nCa\r\n@\r\n*\r\n1 2\r\nX\r\n";
  std::ofstream(path("ruim.PLA"), std::ios::binary) << bad;
  // From the command line, then from the file menu: a key after the read error, then F2.
  type("x" + path("outra") + "\r");
  commands.openStartFile(path("ruim.PLA"));
  // The failed read leaves no name behind, so the next save has to ask for one and cannot write
  // over the damaged file.
  EXPECT_TRUE(view.fileName.empty());
  commands.saveCommand();
  EXPECT_EQ(view.fileName, path("outra.PLA"));
  // Four answers in a row: "n" declines saving, "ruim" names the file, "x" dismisses the error,
  // and "terceira" answers the save command further down.
  type("n" + path("ruim") + "\rx" + path("terceira") + "\r");
  commands.readCommand(ReadFormat::Sheet);
  EXPECT_TRUE(view.fileName.empty());
  commands.saveCommand();
  EXPECT_TRUE(backend.pending.empty());
  EXPECT_EQ(fileText(path("ruim.PLA")), bad);
  EXPECT_TRUE(fs::exists(path("terceira.PLA")));

  // A name that is not a file stays: saving creates the new sheet's file.
  commands.openStartFile(path("novo.PLA"));
  EXPECT_EQ(view.fileName, path("novo.PLA"));
  // Unlike a name with nothing behind it, a folder's name is not kept for saving.
  fs::create_directory(path("pasta.PLA"));
  commands.openStartFile(path("pasta.PLA"));
  EXPECT_TRUE(view.fileName.empty());

  // An import that fails leaves the cleared sheet without the old sheet's name.
  view.fileName = path("terceira.PLA");
  type("n" + path("nada") + "\r");
  commands.readCommand(ReadFormat::Csv);
  EXPECT_TRUE(view.fileName.empty());
}

TEST_F(FileCommandsTest, ImportReportsRejectedFormulasOnceAndNamesTheSheetApart) {
  std::ofstream(path("dados.CSV"), std::ios::binary) << "=1+;5\r\n=2*\r\n";
  type(path("dados.csv") + "\r");
  commands.readCommand(ReadFormat::Csv);
  // A place is column first, then row: {2, 1} is the second field of the first line. The valid
  // field is entered although its neighbour was rejected.
  EXPECT_EQ(sheet.cellAt({2, 1})->value, 5);
  EXPECT_EQ(events.recalculations, 1);
  const Said said = messagesSaid();
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(Said(said.end() - 2, said.end()),
            (Said{"Express\xC3\xA3o mal formada", "Planilha lida"}));
  // The save name takes the sheet extension, so saving afterwards leaves the imported CSV file as
  // it was.
  EXPECT_EQ(view.fileName, path("dados.PLA"));
  commands.saveCommand();
  EXPECT_EQ(fileText(path("dados.CSV")), "=1+;5\r\n=2*\r\n");
  EXPECT_TRUE(fs::exists(path("dados.PLA")));

  // With a sheet file of that name already there, the next save asks first.
  type("n" + path("dados.csv") + "\r");
  commands.readCommand(ReadFormat::Csv);
  EXPECT_TRUE(backend.pending.empty());
  EXPECT_TRUE(view.fileName.empty());
}

TEST_F(FileCommandsTest, ExportsWriteTheProposedAndTheTypedNames) {
  commands.exportCsvCommand();
  // With an empty sheet the command ends before asking for a name, so no key is queued for it.
  EXPECT_EQ(messagesSaid(), (Said{"Exportando planilha", "Planilha est\xC3\xA1 vazia"}));
  enter({1, 1}, "a");
  enter({3, 2}, "b");
  view.fileName = path("dados.PLA");
  // Enter alone accepts the proposed name, which is the sheet's own with "CSV" as its extension.
  type("\r");
  commands.exportCsvCommand();
  // Both lines have as many fields as the widest one: "b" in column 3 gives "a" two empty fields
  // after it.
  EXPECT_EQ(fileText(path("dados.CSV")), "a;;\r\n;;b\r\n");
  EXPECT_EQ(messagesSaid().back(), "Ok");

  type(path("lista") + "\r");
  commands.exportTxtCommand();
  EXPECT_EQ(fileText(path("lista.txt")).substr(0, 2), "a ");
  type("\x1B");
  commands.exportTxtCommand();
  EXPECT_EQ(messagesSaid().back(), "Desistiu");
}

TEST_F(FileCommandsTest, TheStartFileIsTheFileSavedLater) {
  sheet.sheetName = "titulo";
  ASSERT_TRUE(commands.saveSheet(path("dados.PLA")));
  // Both resets are needed: the title and the file name checked below can then come only from
  // opening the file.
  sheet.resetState();
  view.reset();
  commands.openStartFile(path("dados.PLA"));
  EXPECT_EQ(sheet.sheetName, "titulo");
  EXPECT_EQ(view.fileName, path("dados.PLA"));

  std::ofstream(path("outra.CSV"), std::ios::binary) << "x\r\n";
  commands.openStartFile(path("outra.CSV"));
  // The title becomes the path with its extension in lower case, while the name for saving gets
  // "PLA".
  EXPECT_EQ(sheet.sheetName, path("outra.csv"));
  EXPECT_EQ(view.fileName, path("outra.PLA"));
}

}  // namespace
}  // namespace celunova
