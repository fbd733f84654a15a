// SPDX-License-Identifier: GPL-3.0-or-later
// The console in a terminal (SSH, the Linux text console, a terminal
// emulator) through ncurses: the same 80 x 25 screen in 16 colours, and
// terminal keys turned into the same key bytes as the window's.
#pragma once

#include <cstdint>
#include <string>

#include "console/console_backend.h"
#include "platform/cli_messages.h"
#include "platform/terminal_keys.h"

namespace celunova {

class TerminalConsole final : public ConsoleBackend {
 public:
  TerminalConsole() = default;
  ~TerminalConsole() override;

  // Whether the program runs in a terminal it knows; false with the reason
  // when standard input or output is something else, or TERM names no known
  // terminal.
  static bool available(ConsoleGap& why);

  void open(const ScreenBuffer& screen, const VideoSettings& video) override;
  void close() override;
  BackendStatus pump(KeyInput& input) override;
  BackendStatus waitForInput(KeyInput& input, const WaitHint& hint) override;
  void paint(int row, int from, int to) override;
  void paintAll() override;
  void setCaret(bool visible) override;
  bool focused() const override { return true; }
  bool showsWholeScreen() const override;
  void setTitle(std::string_view cp1252) override;
  void beep() override;
  void setClipboard(std::string_view text) override { clipboard_.set(text); }
  std::optional<std::string> clipboard() override { return clipboard_.get(); }
  void drawMagnified(const MagnifiedLine&) override {}
  bool reportsKeyUps() const override { return false; }
  bool isTerminal() const override { return true; }

 private:
  void handleCharacter(KeyInput& input, uint32_t ch);
  void handleEscape(KeyInput& input);
  void handleFunctionKey(KeyInput& input, int code);
  int pairFor(uint8_t attr);
  short terminalColour(uint8_t index) const;
  void flush();
  void drawSizeNotice();

  const ScreenBuffer* screen_ = nullptr;
  VideoSettings video_;
  ExtendedKeyCodes extended_;
  InternalClipboard clipboard_;
  bool active_ = false;
  bool dirty_ = false;
  bool caret_ = false;
  bool manyPairs_ = false;
  bool backspaceIsDelete_ = true;
};

}  // namespace celunova
