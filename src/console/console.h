// SPDX-License-Identifier: GPL-3.0-or-later
// The speaking console's screen and keyboard: an 80 x 25 text screen written
// at a cursor in 16 colours, and a queue of key bytes read one at a time
// (extended keys as 0, code). It is created lazily: the first screen or key
// operation reads the [VIDEO] settings and opens the backend. One Console
// serves the program; everything runs on the main thread, and input is taken
// from the backend only inside keyPressed, readKey, delay and processMessages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/braille_line.h"
#include "console/clock.h"
#include "console/close_guard.h"
#include "console/console_backend.h"
#include "console/key_input.h"
#include "console/key_queue.h"
#include "console/screen_buffer.h"
#include "console/sound_timeline.h"
#include "console/transcript.h"
#include "console/video_settings.h"

namespace celunova {

class Settings;

class Console {
 public:
  // `startTime` fixes the calendar clock (--now); without it the system's local time is used.
  Console(Settings& settings, ConsoleBackend& backend, Clock& clock, Transcript& transcript,
          std::optional<DateTime> startTime = std::nullopt);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen (1-based coordinates).
  void gotoXY(int col, int row);
  int whereX() const { return screen_.cursorCol() + 1; }
  int whereY() const { return screen_.cursorRow() + 1; }
  void writeText(std::string_view text);
  void writeLine(std::string_view text);
  void clearScreen();
  void clearToEndOfLine();
  void setTextColor(int colour);
  void setBackColor(int colour);
  uint8_t textAttribute() const { return screen_.textAttribute; }
  void setTextAttribute(uint8_t attr) { screen_.textAttribute = attr; }
  uint8_t screenCharAt(int col, int row) const { return screen_.charAt(col - 1, row - 1); }
  uint8_t screenAttrAt(int col, int row) const { return screen_.attrAt(col - 1, row - 1); }
  // Puts a character and attribute back into a cell (restoring a covered screen) and shows it.
  void restoreCell(int col, int row, uint8_t ch, uint8_t attr);
  const ScreenBuffer& screen() const { return screen_; }

  void setWindowTitle(std::string_view text);
  const std::string& windowTitle() const { return title_; }
  void copyToClipboard(std::string_view text);
  // Clipboard rules of the suite: size 0 or no clipboard leaves `buffer` as it
  // is; text gives at most size - 1 characters; no text gives "".
  void pasteFromClipboard(std::string& buffer, size_t size);

  // Keys.
  bool keyPressed();
  uint8_t readKey();
  void pushKey(uint8_t byte);
  // Gives back the byte readKey just returned, to be read again before the
  // keys typed after it. Reading made room for it, and the queue fills only
  // inside the waits, so it is never dropped when nothing waited in between.
  void unreadKey(uint8_t byte);
  Modifiers modifiers() const { return input_.modifiers(); }
  KeyInput& keyInput() { return input_; }
  // Waits for a key until the clock reaches `untilMs`; true when one is
  // waiting, false when the time came first.
  bool waitForKeyUntil(int64_t untilMs);
  // A line typed at the cursor with echo (at most size - 2 characters), ended
  // by Enter; the result holds the characters followed by CR LF.
  std::string readStandardLine(size_t size = 128);

  // Time.
  void delay(int ms);
  void processMessages();
  // getDate and getTime of the suite in one call: the calendar and the time of the clock.
  DateTime now();
  Clock& clock() { return clock_; }

  // Low-vision magnifier drawing, and a full repaint that covers it again.
  void drawMagnified(const MagnifiedLine& line);
  void repaintWindow();

  // Captures the screen for --screen-out, closes the backend and throws
  // ProgramEnd (console/program_end.h) back to main.
  [[noreturn]] void exitProgram();
  // However the program then ends, main ends it with `status` and writes the
  // lines (cp1252) on stderr once the screen is closed, where a failure can
  // still be read after the window is gone.
  void setExitFailure(int status, std::vector<std::string> lines);
  int exitStatus() const { return exitStatus_; }
  const std::vector<std::string>& exitReport() const { return exitLines_; }

  // The modules above connect themselves here; nullptr disconnects.
  void setSoundTimeline(SoundTimeline* timeline) { soundTimeline_ = timeline; }
  void setBrailleLine(BrailleLine* line) { brailleLine_ = line; }
  // Without a guard a close ends the program at once.
  void setCloseGuard(CloseGuard* guard) { closeGuard_ = guard; }

  // --screen-out: the screen as it stands at the end, written once.
  void setScreenOutPath(std::string path) { screenOutPath_ = std::move(path); }
  void captureScreenOut();

  bool isOpen() const { return open_; }
  // False while what shows the screen cannot show all of it (a small terminal).
  bool showsWholeScreen();
  const VideoSettings& video();

 private:
  void ensureOpen();
  void apply(const std::vector<Damage>& damage);
  void sendBrailleRow(int row);
  void handle(BackendStatus status);
  void askToClose();

  Settings& settings_;
  ConsoleBackend& backend_;
  Clock& clock_;
  Transcript& transcript_;
  SoundTimeline* soundTimeline_ = nullptr;
  BrailleLine* brailleLine_ = nullptr;
  CloseGuard* closeGuard_ = nullptr;
  bool closing_ = false;  // inside the guard's question
  ScreenBuffer screen_;
  KeyQueue queue_;
  KeyInput input_{queue_};
  VideoSettings video_;
  bool open_ = false;
  bool reading_ = false;
  std::string title_;
  std::string screenOutPath_;
  bool screenOutTaken_ = false;
  int64_t wallStartSeconds_ = 0;
  int64_t clockStartMs_ = 0;
  std::vector<Damage> damage_;
  int exitStatus_ = 0;
  std::vector<std::string> exitLines_;
};

}  // namespace celunova
