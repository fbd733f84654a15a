// SPDX-License-Identifier: GPL-3.0-or-later
// A console backend for unit tests: it records what the console draws and
// feeds typed bytes from `pending` as character events.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/console_backend.h"

namespace celunova {

class TestConsoleBackend final : public ConsoleBackend {
 public:
  void open(const ScreenBuffer&, const VideoSettings&) override { ++opened; }
  void close() override {}
  // Like the real backends, it leaves what does not fit in the key queue for later.
  BackendStatus pump(KeyInput& input) override {
    if (!statuses.empty()) {
      const BackendStatus next = statuses.front();
      statuses.pop_front();
      return next;
    }
    size_t taken = 0;
    for (; taken < pending.size() && input.hasRoomForKey(); ++taken)
      input.character(static_cast<uint8_t>(pending[taken]), {});
    pending.erase(0, taken);
    return BackendStatus::Running;
  }
  BackendStatus waitForInput(KeyInput& input, const WaitHint&) override {
    // A test that waits for a key it never typed would hang.
    if (pending.empty()) {
      std::fprintf(stderr,
                   "TestConsoleBackend: the program waits for a key the test did not type\n");
      std::abort();
    }
    return pump(input);
  }
  void paint(int row, int from, int to) override { runs.push_back({row, from, to}); }
  void paintAll() override { ++fullPaints; }
  void setCaret(bool visible) override { caret = visible; }
  bool focused() const override { return true; }
  bool showsWholeScreen() const override { return true; }
  void setTitle(std::string_view t) override { title = std::string(t); }
  void beep() override {}
  void setClipboard(std::string_view text) override { clip = std::string(text); }
  std::optional<std::string> clipboard() override { return clip; }
  void drawMagnified(const MagnifiedLine& line) override { magnified.push_back(line); }

  int opened = 0;
  int fullPaints = 0;
  bool caret = false;
  std::string title;
  std::optional<std::string> clip;
  std::string pending;                 // cp1252 bytes typed next
  std::deque<BackendStatus> statuses;  // what the next pumps report before any key
  std::vector<std::array<int, 3>> runs;
  std::vector<MagnifiedLine> magnified;
};

}  // namespace celunova
