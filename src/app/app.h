// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet program above the console and the speech layer: it owns
// the sheet and every user-interface module, runs the start-up sequence and
// the one key loop. main builds the platform services and hands them in.
#pragma once

#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "app/app_widget_hooks.h"
#include "app/block_fill.h"
#include "app/block_operations.h"
#include "app/cell_commands.h"
#include "app/cell_edit.h"
#include "app/cell_search.h"
#include "app/cell_speech.h"
#include "app/change_report.h"
#include "app/chosen_file_names.h"
#include "app/close_question.h"
#include "app/cursor_moves.h"
#include "app/file_commands.h"
#include "app/formula_assistant.h"
#include "app/formula_speech.h"
#include "app/header_speech.h"
#include "app/key_loop.h"
#include "app/menus.h"
#include "app/messages.h"
#include "app/musicalize.h"
#include "app/recovery.h"
#include "app/sheet_display.h"
#include "app/sheet_events_adapter.h"
#include "app/sheet_view.h"
#include "app/structural_edits.h"
#include "app/undo_commands.h"
#include "app/undo_history.h"
#include "app/unsaved_changes.h"
#include "app/voice_choice.h"
#include "app/where_am_i.h"
#include "disk/posix_file_system.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "widgets/braille_typing.h"
#include "widgets/file_chooser.h"
#include "widgets/line_editor.h"
#include "widgets/magnifier.h"
#include "widgets/option_list.h"
#include "widgets/screen_review.h"
#include "widgets/widget_hooks.h"

namespace celunova {

// Holds the whole program as members of one object, which work on the same sheet, view and engine.
// The platform services come in by reference and must outlive it. Members are built from the top
// down: the sheet and its display first, then the command modules that receive the shared parts,
// then the menus and the key loop, which receive the command modules. Keys travel down from the
// loop to a command, while requests such as saving or ending the program come back up through the
// hooks that App fills in.
class Console;
class Midi;
class Settings;
class Speech;

class App {
 public:
  App(Settings& settings, Console& console, Speech& speech, Midi& midi);
  ~App();
  // A copy's hooks and modules would still refer to the members of the first App.
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Start-up, then the key loop; the program ends inside the loop.
  [[noreturn]] void run(const std::vector<std::string>& args);

  // Returns once the first sheet is ready, so a caller can go on without entering the key loop.
  void startUp(const std::vector<std::string>& args);
  void newSheet(AskFirst ask);
  [[noreturn]] void shutDown();

  // These give out the live members, not copies; the references are good for as long as the App
  // is.
  Sheet& sheet() { return sheet_; }
  SheetView& view() { return view_; }
  SheetEngine& engine() { return engine_; }
  KeyLoop& keyLoop() { return loop_; }
  Recovery& recovery() { return recovery_; }
  // Where the file commands, the musical rendering and screen review plug in.
  AppHooks& hooks() { return hooks_; }
  WidgetHooks& widgetHooks() { return widgetHooks_; }

 private:
  UiParts parts();
  void connectFileCommands();

  Settings& settings_;
  Console& console_;
  Speech& speech_;
  AppHooks hooks_;
  // Bound to review_ and magnifier_ before either is constructed. That works because the
  // constructor just stores the references; nothing may call these hooks until both exist.
  AppWidgetHooks widgetHooks_{review_, magnifier_};
  Magnifier magnifier_;
  BrailleTyping braille_;
  Messages messages_;
  SheetEventsAdapter events_;
  Sheet sheet_;
  SheetView view_;
  UndoHistory history_;
  // Needs sheet_ above it, and is itself needed by files_, recovery_ and whereAmI_ below.
  UnsavedChanges changes_{sheet_};
  HeaderSpeech headers_;
  ChangeReport valueChanges_;
  SheetDisplay display_;
  CellSpeech cells_;
  CursorMoves moves_;
  LineEditor editor_;
  OptionList options_;
  SheetEngine engine_;
  PosixFileSystem fileSystem_;
  // Takes fileSystem_, so it must stay below it.
  ChosenFileNames chosenNames_{fileSystem_};
  FileChooser chooser_;
  FileCommands files_;
  Recovery recovery_;
  CellEdit entry_;
  CellCommands cellCommands_;
  CellSearch search_;
  BlockOperations blocks_;
  BlockFill blockFill_;
  StructuralEdits edits_;
  FormulaAssistant assistant_;
  FormulaSpeech formulas_;
  UndoCommands undo_;
  VoiceChoice voices_;
  Menus menus_;
  WhereAmI whereAmI_;
  KeyLoop loop_;
  // Built from menus_, recovery_ and changes_, so it stands below them, and is destroyed before
  // them.
  CloseQuestion closeQuestion_{console_, messages_, menus_, recovery_, changes_};
  ScreenReview review_;
  Musicalize music_;
};

}  // namespace celunova
