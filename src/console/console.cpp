// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "console/key_codes.h"
#include "console/program_end.h"
#include "settings/settings.h"
#include "text/blanks.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Keeps a text screen and a key queue in step with the backend that shows and feeds them. Drawing
// calls open the screen if needed, change the buffer, and pass the damage it reports to apply,
// which repaints the backend. Key calls pump or wait on the backend, which fills the queue through
// input_, and hand its status to handle. A status that ends the program leaves through
// exitProgram, which throws, so a waiting call may never return to its caller.
int64_t systemLocalSeconds() {
  const time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Adding the zone's offset gives seconds that read as local time when taken as UTC: at three
  // hours behind UTC it adds -10800.
  return static_cast<int64_t>(t) + local.tm_gmtoff;
}

std::string startUpTitle() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // readlink writes no ending zero, so the length it returns marks the end of the path. The fixed
  // name serves when the link cannot be read.
  return n > 0 ? utf8ToCp1252(std::string_view(buffer, static_cast<size_t>(n))) : "Celunova";
}

}  // namespace

Console::Console(Settings& settings, ConsoleBackend& backend, Clock& clock, Transcript& transcript,
                 std::optional<DateTime> startTime)
    : settings_(settings),
      backend_(backend),
      clock_(clock),
      transcript_(transcript),
      title_(startUpTitle()) {
  // The calendar time is taken once, together with the clock's reading; now() works from this
  // pair.
  wallStartSeconds_ = startTime ? localSecondsFromDateTime(*startTime) : systemLocalSeconds();
  clockStartMs_ = clock_.nowMs();
}

const VideoSettings& Console::video() {
  ensureOpen();
  return video_;
}

void Console::ensureOpen() {
  if (open_) return;
  video_ = readVideoSettings(settings_);
  screen_.textAttribute = video_.startAttribute();
  screen_.fill(screen_.textAttribute);
  screen_.gotoXY(1, 1);
  input_.setBrailleModeValue(video_.brailleMode);
  // Set before the backend is called, so that a console call made from there does not start the
  // opening again.
  open_ = true;
  backend_.open(screen_, video_);
  backend_.setTitle(title_);
  backend_.paintAll();
}

void Console::apply(const std::vector<Damage>& damage) {
  for (const Damage& d : damage) {
    switch (d.kind) {
      case Damage::Kind::Run:
        backend_.paint(d.row, d.from, d.to);
        sendBrailleRow(d.row);
        break;
      case Damage::Kind::Scroll:
      case Damage::Kind::Whole:
        backend_.paintAll();
        break;
      case Damage::Kind::Bell:
        backend_.beep();
        break;
    }
  }
}

void Console::sendBrailleRow(int row) {
  if (!brailleLine_) return;
  const std::string_view text = screen_.rowText(row);
  setWindowTitle(text);
  brailleLine_->showLine(text);
}

void Console::gotoXY(int col, int row) {
  ensureOpen();
  screen_.gotoXY(col, row);
  sendBrailleRow(screen_.cursorRow());
}

void Console::writeText(std::string_view text) {
  ensureOpen();
  // The list is a member used again by each drawing call; what the last call left would be painted
  // twice.
  damage_.clear();
  screen_.writeText(text, damage_);
  apply(damage_);
}

void Console::writeLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  writeText(line);
}

void Console::clearScreen() {
  ensureOpen();
  damage_.clear();
  screen_.clearScreen(damage_);
  apply(damage_);
}

void Console::clearToEndOfLine() {
  ensureOpen();
  damage_.clear();
  screen_.clearToEndOfLine(damage_);
  apply(damage_);
}

void Console::setTextColor(int colour) {
  ensureOpen();
  if (video_.fixedColours) return;
  // The low four bits are the text colour and the high four the background, so each setter keeps
  // the other half.
  screen_.textAttribute = static_cast<uint8_t>((screen_.textAttribute & 0xF0) | (colour & 15));
}

void Console::setBackColor(int colour) {
  ensureOpen();
  if (video_.fixedColours) return;
  screen_.textAttribute =
      static_cast<uint8_t>((screen_.textAttribute & 0x0F) | ((colour * 16) & 0xF0));
}

void Console::restoreCell(int col, int row, uint8_t ch, uint8_t attr) {
  ensureOpen();
  screen_.put(col - 1, row - 1, ch, attr);
  // The backend counts from 0 and leaves out the end column: column 5 is painted as 4 up to 5.
  backend_.paint(row - 1, col - 1, col);
}

void Console::setWindowTitle(std::string_view text) {
  std::string title(trimBlanks(text));
  // A title of 200 characters becomes 143: the first 140 and three dots.
  if (title.size() > 140) title = title.substr(0, 140) + "...";
  title_ = std::move(title);
  if (open_) backend_.setTitle(title_);
}

void Console::copyToClipboard(std::string_view text) {
  ensureOpen();
  // The text stops at its first zero byte; with none, find gives npos and all of it is taken.
  backend_.setClipboard(text.substr(0, text.find('\0')));
}

void Console::pasteFromClipboard(std::string& buffer, size_t size) {
  ensureOpen();
  if (size == 0) return;
  const std::optional<std::string> text = backend_.clipboard();
  buffer = text ? text->substr(0, size - 1) : std::string();
}

// A key script that runs out stops the program as if it were killed there,
// so a test sees what a crash at that moment would leave.
void Console::handle(BackendStatus status) {
  // Returns only when the program goes on: nothing happened, or the guard's question was answered
  // so. The guard is not told when a key script runs out.
  switch (status) {
    case BackendStatus::Running:
      return;
    case BackendStatus::KeysExhausted:
      captureScreenOut();
      break;
    case BackendStatus::CloseRequested:
      // The question itself waits for keys and so comes back here; a second close during it ends
      // the program without another question.
      if (!closing_) {
        askToClose();
        return;
      }
      if (closeGuard_) closeGuard_->endingUnasked();
      break;
    case BackendStatus::EndRequested:
      if (closeGuard_) closeGuard_->endingUnasked();
      break;
  }
  exitProgram();
}

void Console::askToClose() {
  if (!closeGuard_) exitProgram();
  // The question reads keys inside this wait: the wait's own state comes back after it.
  const bool wasReading = reading_;
  closing_ = true;
  const bool end = closeGuard_->closeRequested();
  closing_ = false;
  if (end) exitProgram();
  reading_ = wasReading;
  // The question's own key reading turned the caret off, so it is set again to suit the wait that
  // was interrupted.
  backend_.setCaret(reading_);
}

bool Console::keyPressed() {
  ensureOpen();
  handle(backend_.pump(input_));
  return !queue_.empty();
}

uint8_t Console::readKey() {
  ensureOpen();
  if (!keyPressed()) {
    // reading_ tells askToClose and exitProgram that the caret is on, as either may run inside
    // this wait.
    reading_ = true;
    backend_.setCaret(true);  // the backend shows it while it has the focus, now or later
    while (!keyPressed()) {
      WaitHint hint;
      // 0 means silent, which is also what a console with no sound timeline reports.
      hint.soundEndsAtMs = soundTimeline_ ? soundTimeline_->soundEndsAtMs() : 0;
      handle(backend_.waitForInput(input_, hint));
    }
    backend_.setCaret(false);
    reading_ = false;
  }
  return queue_.pop();
}

bool Console::waitForKeyUntil(int64_t untilMs) {
  // Keys are looked for before the time, so a key already waiting wins even when the time has
  // passed.
  while (!keyPressed()) {
    const int64_t now = clock_.nowMs();
    if (now >= untilMs) return false;
    WaitHint hint;
    hint.soundEndsAtMs = soundTimeline_ ? soundTimeline_->soundEndsAtMs() : 0;
    // No wait runs past the deadline: with 30 ms left it waits at most 30, with 450 left the
    // hint's usual 100.
    hint.timeoutMs = static_cast<int>(std::min<int64_t>(hint.timeoutMs, untilMs - now));
    handle(backend_.waitForInput(input_, hint));
  }
  return true;
}

void Console::pushKey(uint8_t byte) {
  queue_.push(byte);
}

void Console::unreadKey(uint8_t byte) {
  queue_.pushFront(byte);
}

std::string Console::readStandardLine(size_t size) {
  std::string line;
  for (;;) {
    const uint8_t b = readKey();
    if (b == key::kEnter) {
      writeText("\r\n");
      return line + "\r\n";
    }
    if (b == key::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        writeText("\b");
      }
    } else if (b >= key::kSpace && line.size() < size - 2) {
      line += static_cast<char>(b);
      writeText(std::string_view(line).substr(line.size() - 1));
    }
  }
}

void Console::delay(int ms) {
  clock_.sleepMs(ms);
  processMessages();
  processMessages();
}

void Console::processMessages() {
  ensureOpen();
  handle(backend_.pump(input_));
}

DateTime Console::now() {
  // Time passed comes from the console's clock, so a virtual clock moves the calendar too: 2345 ms
  // after the start adds 2 seconds and gives millisecond 345.
  const int64_t elapsed = clock_.nowMs() - clockStartMs_;
  return dateTimeFromLocalSeconds(wallStartSeconds_ + elapsed / 1000,
                                  static_cast<int>(elapsed % 1000));
}

void Console::drawMagnified(const MagnifiedLine& line) {
  ensureOpen();
  backend_.drawMagnified(line);
}

bool Console::showsWholeScreen() {
  ensureOpen();
  return backend_.showsWholeScreen();
}

void Console::repaintWindow() {
  if (open_) backend_.paintAll();
}

void Console::captureScreenOut() {
  if (screenOutPath_.empty() || screenOutTaken_) return;
  // Marked as taken before the file is opened, so a failed attempt is not repeated when
  // exitProgram calls this again.
  screenOutTaken_ = true;
  std::FILE* out = std::fopen(screenOutPath_.c_str(), "wb");
  if (!out) {
    std::fprintf(stderr, "celunova: cannot write %s\n", screenOutPath_.c_str());
    return;
  }
  // The cursor column is held to the screen's width in case it stands past the last column.
  std::fprintf(out, "cursor %d %d\n", std::min(whereX(), kScreenColumns), whereY());
  for (int row = 0; row < kScreenRows; ++row) {
    const std::string text = cp1252ToUtf8(screen_.rowText(row));
    std::fprintf(out, "%s\n", text.c_str());
  }
  std::fclose(out);
}

void Console::setExitFailure(int status, std::vector<std::string> lines) {
  exitStatus_ = status;
  exitLines_ = std::move(lines);
}

[[noreturn]] void Console::exitProgram() {
  // The screen is captured while it still stands as the user saw it. Clearing open_ afterwards
  // keeps a second call from closing the backend twice, and the throw unwinds the callers up to
  // main.
  captureScreenOut();
  if (open_) {
    if (reading_) backend_.setCaret(false);
    queue_.clear();
    backend_.close();
    open_ = false;
  }
  throw ProgramEnd{};
}

}  // namespace celunova
