// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/key_codes.h"
#include "text/char_classes.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to curses order.
constexpr short kCursesOrder[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// What most terminals send for Backspace.
constexpr uint32_t kDel = 127;

bool escapeDelayIsSet() {
  return std::getenv("ESCDELAY") != nullptr;
}

// Terminals send and show UTF-8 whatever the locale says: under LANG=C, or a
// locale that is not installed, ncurses would drop every accented key.
void useUtf8Characters() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool tooSmall(int width, int height) {
  return width < kScreenColumns || height < kScreenRows;
}

std::string sizeNotice(int width, int height) {
  return "Terminal de " + std::to_string(width) + " x " + std::to_string(height) +
         ": o Celunova precisa de 80 x 25";
}

// Written before the screen opens, so that it is still there (or in the log)
// when the program ends.
void reportSmallTerminal() {
  winsize size{};
  // A width of 0 means that the terminal does not know its size, so there is nothing to warn
  // about.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return;
  if (!tooSmall(size.ws_col, size.ws_row)) return;
  std::fprintf(stderr, "celunova: %s; a tela aparece cortada\n",
               sizeNotice(size.ws_col, size.ws_row).c_str());
}

}  // namespace

bool TerminalConsole::available(ConsoleGap& why) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    why = {ConsoleGapKind::NotATerminal, {}};
    return false;
  }
  int error = 0;
  // Given an error pointer, setupterm() returns on failure instead of printing a message and
  // ending the program.
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    const char* term = std::getenv("TERM");
    why = {ConsoleGapKind::UnknownTerminal, term ? term : ""};
    return false;
  }
  // This was only a probe; initscr() in open() loads the terminal description again.
  del_curterm(cur_term);
  return true;
}

TerminalConsole::~TerminalConsole() {
  close();
}

void TerminalConsole::open(const ScreenBuffer& screen, const VideoSettings& video) {
  screen_ = &screen;
  video_ = video;
  // Has to come before initscr(), because ncurses takes the character encoding from the locale.
  useUtf8Characters();
  reportSmallTerminal();
  // ncurses waits this many milliseconds after Esc for the rest of a key sequence. Its default of
  // a second would make a lone Esc lag; a value from the environment takes precedence.
  if (!escapeDelayIsSet()) set_escdelay(25);
  initscr();
  // Unlike cbreak(), this also passes on Ctrl+C, Ctrl+Z and Ctrl+S as keys instead of signals or
  // flow control.
  raw();
  noecho();
  // Keeps Enter at 13. Translated to 10, it could not be told from Ctrl+J, and the test for 13 in
  // handleEscape() would miss it.
  nonl();
  keypad(stdscr, TRUE);
  // get_wch() now returns ERR when no key is waiting. The loop in pump() ends on that, and
  // handleEscape() recognises a lone Esc by it.
  nodelay(stdscr, TRUE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    // One pair for each attribute byte takes the numbers 1 to 256, hence more than 256 pairs.
    // Otherwise 64 pairs of 8 colours are used, and paint() adds bold for the bright ones.
    manyPairs_ = COLOR_PAIRS > 256 && COLORS >= 16;
  }
  mousemask(BUTTON1_PRESSED | BUTTON2_PRESSED | BUTTON3_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED,
            nullptr);
  // Turns off click detection, so that a press is reported at once rather than held back to be
  // joined with its release.
  mouseinterval(0);
  extended_ = lookUpExtendedKeys();
  const char* kbs = tigetstr("kbs");
  // tigetstr() gives null for an absent capability and -1 for a name that is no string capability;
  // both count as a Backspace that sends DEL.
  backspaceIsDelete_ = !(kbs && kbs != reinterpret_cast<char*>(-1) && kbs[0] == 8);
  active_ = true;
}

void TerminalConsole::close() {
  // The destructor calls this as well; active_ keeps endwin() to one call per open().
  if (!active_) return;
  active_ = false;
  endwin();
}

// Takes an attribute's colour through the colour map into curses order. Entry 12 has base 12 & 7 =
// 4, which is COLOR_RED (1): 1 + 8 = 9 with 16 colours, plain 1 with fewer. Entries above 15
// become black.
short TerminalConsole::terminalColour(uint8_t index) const {
  const uint8_t entry = video_.colourMap[index & 15];
  if (entry > 15) return COLOR_BLACK;
  const short base = kCursesOrder[entry & 7];
  return (entry >= 8 && COLORS >= 16) ? static_cast<short>(base + 8) : base;
}

// Pair 0 is reserved by curses, so numbering starts at 1. With a colour map that changes nothing,
// attribute 0x1F is pair 31 + 1 = 32 when there are many pairs; otherwise white (7) on blue (4) is
// 4 * 8 + 7 + 1 = 40.
int TerminalConsole::pairFor(uint8_t attr) {
  if (!has_colors()) return 0;
  const short fore = terminalColour(attr & 15);
  const short back = terminalColour(attr >> 4);
  const int pair = manyPairs_ ? attr + 1 : (back & 7) * 8 + (fore & 7) + 1;
  init_pair(static_cast<short>(pair), manyPairs_ ? fore : static_cast<short>(fore & 7),
            manyPairs_ ? back : static_cast<short>(back & 7));
  return pair;
}

void TerminalConsole::paint(int row, int from, int to) {
  // Cells beyond the terminal's edges are skipped, so a small terminal shows the top left part of
  // the screen.
  if (!active_ || row >= LINES) return;
  for (int col = from; col < to && col < COLS; ++col) {
    const uint8_t attr = screen_->attrAt(col, row);
    attr_t extra = A_NORMAL;
    // pairFor() drops the bright bit when pairs are few, and bold stands in for it. Bright
    // backgrounds have no such substitute and appear dark.
    if (!manyPairs_ && (video_.colourMap[attr & 15] & 8)) extra = A_BOLD;
    wchar_t text[2] = {static_cast<wchar_t>(cp1252ToCodePoint(screen_->charAt(col, row))), 0};
    cchar_t cell;
    setcchar(&cell, text, extra, static_cast<short>(pairFor(attr)), nullptr);
    mvadd_wch(row, col, &cell);
  }
  dirty_ = true;
}

void TerminalConsole::paintAll() {
  for (int row = 0; row < kScreenRows; ++row)
    paint(row, 0, kScreenColumns);
}

bool TerminalConsole::showsWholeScreen() const {
  return !active_ || !tooSmall(COLS, LINES);
}

// Over the last row the terminal has, for as long as it is too small.
void TerminalConsole::drawSizeNotice() {
  if (showsWholeScreen()) return;
  attr_set(A_REVERSE, 0, nullptr);
  mvaddnstr(LINES - 1, 0, sizeNotice(COLS, LINES).c_str(), COLS);
  clrtoeol();
  attr_set(A_NORMAL, 0, nullptr);
}

void TerminalConsole::flush() {
  if (!active_) return;
  // Painting may have covered the notice, so it is drawn again last. It also moves the cursor,
  // which is why the caret is placed after it.
  if (dirty_) drawSizeNotice();
  if (caret_) {
    // A cursor column of 80, just past the end of the row, is shown at 79.
    move(screen_->cursorRow(), std::min(screen_->cursorCol(), kScreenColumns - 1));
  }
  if (dirty_ || caret_) refresh();
  dirty_ = false;
}

void TerminalConsole::setCaret(bool visible) {
  caret_ = visible;
  if (!active_) return;
  curs_set(visible ? (video_.underlineCaret ? 1 : 2) : 0);
  flush();
}

void TerminalConsole::setTitle(std::string_view cp1252) {
  const char* term = std::getenv("TERM");
  if (!active_ || !term) return;
  const std::string name(term);
  if (name.find("xterm") == std::string::npos && name.find("tmux") == std::string::npos &&
      name.find("screen") == std::string::npos) {
    return;
  }
  std::string title;
  for (char c : cp1252ToUtf8(cp1252)) {
    // An ESC or BEL inside the title would end the sequence early. The cast keeps UTF-8 bytes
    // above 127, which are negative where char is signed.
    if (static_cast<unsigned char>(c) >= 32) title += c;
  }
  std::printf("\033]0;%s\007", title.c_str());
  std::fflush(stdout);
}

void TerminalConsole::beep() {
  // The :: selects the ncurses function; without it this method would call itself endlessly.
  if (active_) ::beep();
}

void TerminalConsole::handleCharacter(KeyInput& input, uint32_t ch) {
  if (ch == kDel) {
    input.character(key::kBackspace, {});
  } else if (ch == key::kBackspace && backspaceIsDelete_) {
    // Where Backspace sends DEL, ^H is what Ctrl+Backspace sends.
    input.character(key::kBackspace, {true, false, false});
  } else if (ch < 128) {
    const auto c = static_cast<uint8_t>(ch);
    if (isAsciiLetter(c)) {
      // The terminal reports no releases, so press, character and release are passed on together.
      // Clearing bit 0x20 gives the key's capital: 'a' (0x61) becomes 'A' (0x41).
      input.keyDown(Key::Letter, static_cast<char>(c & ~0x20), {});
      input.character(c, {});
      input.keyUp(Key::Letter, static_cast<char>(c & ~0x20), {});
    } else {
      input.character(c, {});
    }
  } else {
    input.character(static_cast<uint8_t>(codePointToCp1252(static_cast<char32_t>(ch))), {});
  }
}

// Runs after an Esc has been read. Terminals send Alt+key as Esc followed by the key, so what is
// already waiting decides: nothing means Esc itself, a letter or digit stands for Ctrl+Alt with
// it.
void TerminalConsole::handleEscape(KeyInput& input) {
  wint_t next = 0;
  const int kind = get_wch(&next);
  if (kind == ERR) {
    input.character(27, {});
    return;
  }
  if (kind == KEY_CODE_YES) {
    if (const auto key = terminalFunctionKey(static_cast<int>(next), extended_)) {
      Modifiers mods = key->mods;
      mods.alt = true;
      // Alt+Left and Alt+Right stay plain Alt combinations and go in as system keys; the other
      // function keys are taken as Ctrl+Alt.
      if (key->key == Key::Left || key->key == Key::Right) {
        input.systemKey(key->key, mods);
      } else {
        mods.ctrl = true;
        input.keyDown(key->key, 0, mods);
      }
    }
    return;
  }
  const Modifiers ctrlAlt{true, false, true};
  if (next == 13) {
    input.character(13, {true, false, false});
  } else if (next == 127 || next == 8) {
    input.character(8, {true, false, false});
  } else if (next == 27) {
    input.character(27, {});
  } else if (next >= 1 && next <= 26) {
    // Control bytes count from 'A': 1 is A, 26 is Z. Bytes 8 and 13 were taken above as Backspace
    // and Enter, so H and M do not get here as control bytes.
    input.keyDown(Key::Letter, static_cast<char>('A' + next - 1), ctrlAlt);
  } else if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
    input.keyDown(Key::Letter, static_cast<char>(next & ~0x20), ctrlAlt);
  } else if (next >= '0' && next <= '9') {
    input.keyDown(Key::Digit, static_cast<char>(next), ctrlAlt);
  }
}

void TerminalConsole::handleFunctionKey(KeyInput& input, int code) {
  if (code == KEY_MOUSE) {
    MEVENT event{};
    if (getmouse(&event) != OK) return;
    if (event.bstate & BUTTON1_PRESSED) input.mouse(MouseButton::Left);
    if (event.bstate & BUTTON3_PRESSED) input.mouse(MouseButton::Right);
    if (event.bstate & BUTTON2_PRESSED) input.mouse(MouseButton::Middle);
    if (event.bstate & BUTTON4_PRESSED) input.mouse(MouseButton::WheelAway);
    if (event.bstate & BUTTON5_PRESSED) input.mouse(MouseButton::WheelToward);
    return;
  }
  if (code == KEY_RESIZE) {
    // ncurses has already updated LINES and COLS. clear() forces a full redraw at the next
    // refresh, which removes remains of the old size.
    clear();
    paintAll();
    return;
  }
  if (code == KEY_BACKSPACE) {
    input.character(8, {});
    return;
  }
  if (code == KEY_ENTER) {
    input.character(13, {});
    return;
  }
  if (code == KEY_BTAB) {
    input.character(9, {false, true, false});
    return;
  }
  if (const auto key = terminalFunctionKey(code, extended_)) {
    if (key->key == Key::F10 && !key->mods.ctrl) return;  // a system key, as in the window
    if (key->mods.alt && !key->mods.ctrl) {
      input.systemKey(key->key, key->mods);
    } else {
      input.keyDown(key->key, 0, key->mods);
    }
  }
}

BackendStatus TerminalConsole::pump(KeyInput& input) {
  if (!active_) return BackendStatus::Running;
  // When the input has no more room, the remaining keys stay unread for the next call.
  while (input.hasRoomForKey()) {
    wint_t ch = 0;
    const int kind = get_wch(&ch);
    if (kind == ERR) break;
    if (kind == KEY_CODE_YES) {
      handleFunctionKey(input, static_cast<int>(ch));
    } else if (ch == key::kEsc) {
      handleEscape(input);
    } else {
      handleCharacter(input, static_cast<uint32_t>(ch));
    }
  }
  flush();
  return BackendStatus::Running;
}

BackendStatus TerminalConsole::waitForInput(KeyInput& input, const WaitHint& hint) {
  // Shows pending changes before the wait, which may last for the whole timeout.
  flush();
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  ::poll(&fd, 1, hint.timeoutMs);
  // The terminal is gone: nothing can be shown or asked there any more.
  if (fd.revents & (POLLHUP | POLLERR)) return BackendStatus::EndRequested;
  return pump(input);
}

}  // namespace celunova
