// SPDX-License-Identifier: GPL-3.0-or-later
// The headless console backend that drives the program from a key script:
// nothing is drawn, time is the virtual clock, and each step of the script
// is delivered when the program waits for a key and all sound has finished.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "console/clock.h"
#include "console/console_backend.h"
#include "console/key_script.h"

namespace celunova {

class ScriptConsole final : public ConsoleBackend {
 public:
  ScriptConsole(KeyScript script, VirtualClock& clock);

  void open(const ScreenBuffer&, const VideoSettings&) override {}
  void close() override {}
  BackendStatus pump(KeyInput& input) override;
  BackendStatus waitForInput(KeyInput& input, const WaitHint& hint) override;
  void paint(int, int, int) override {}
  void paintAll() override {}
  void setCaret(bool) override {}
  bool focused() const override { return true; }
  bool showsWholeScreen() const override { return true; }
  void setTitle(std::string_view) override {}
  void beep() override {}
  void setClipboard(std::string_view text) override { clipboard_.set(text); }
  std::optional<std::string> clipboard() override { return clipboard_.get(); }
  void drawMagnified(const MagnifiedLine&) override {}

 private:
  struct Timed {
    int64_t at;
    ScriptEvent event;
  };
  void deliver(KeyInput& input, const ScriptEvent& event);
  BackendStatus closeStatus();
  void startStep(KeyInput& input, const ScriptStep& step);

  KeyScript script_;
  size_t next_ = 0;
  VirtualClock& clock_;
  std::deque<Timed> timed_;
  InternalClipboard clipboard_;
  bool closing_ = false;  // <Close>: the window's close button
  bool ending_ = false;   // Ctrl+Break
};

}  // namespace celunova
