// SPDX-License-Identifier: GPL-3.0-or-later
// The port between the console and what shows it: a desktop window, a
// terminal, or a key script. The console owns the screen buffer and the key
// rules; a backend only draws cells it is told about and reports input events
// to KeyInput. Everything is called from the program's one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/key_input.h"
#include "console/screen_buffer.h"
#include "console/video_settings.h"

namespace celunova {

enum class BackendStatus : uint8_t {
  Running,
  CloseRequested,  // the user closed the window or pressed Ctrl+Break: may be asked
  EndRequested,    // the terminal went away or the program was told to end: nobody to ask
  KeysExhausted,   // a key script has no more keys and all sound has finished
};

struct WaitHint {
  int64_t soundEndsAtMs = 0;  // on the console's clock; at or before now when silent
  int timeoutMs = 100;
};

// One magnified line drawn over the window (low-vision aid): three pieces
// side by side, the middle one in the cursor colour.
struct MagnifiedLine {
  int row = 1;                          // 1-based console row at whose top it is drawn
  int factor = 1;                       // 1..10
  std::string before, atCursor, after;  // cp1252
  uint8_t foreground = 14, background = 6, cursor = 3;  // colour indices
};

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // Called at the console's first operation; the screen stays owned by the console.
  virtual void open(const ScreenBuffer& screen, const VideoSettings& video) = 0;
  virtual void close() = 0;

  // Handles pending events without blocking.
  virtual BackendStatus pump(KeyInput& input) = 0;
  // Called by readKey with an empty queue: blocks until input may be there or
  // the timeout passes. A key script delivers its next key here.
  virtual BackendStatus waitForInput(KeyInput& input, const WaitHint& hint) = 0;

  // Cells [from, to) of a 0-based row changed.
  virtual void paint(int row, int from, int to) = 0;
  virtual void paintAll() = 0;
  virtual void setCaret(bool visible) = 0;  // at the screen's cursor
  virtual bool focused() const = 0;
  // False while the backend cannot show all 80 x 25 cells (a small terminal).
  virtual bool showsWholeScreen() const = 0;
  virtual void setTitle(std::string_view cp1252) = 0;
  virtual void beep() = 0;

  virtual void setClipboard(std::string_view cp1252) = 0;
  // Nothing when the clipboard holds no text or cannot be read.
  virtual std::optional<std::string> clipboard() = 0;

  virtual void drawMagnified(const MagnifiedLine& line) = 0;
};

// A clipboard kept in the program, for backends without a system one.
class InternalClipboard {
 public:
  void set(std::string_view text) { text_ = std::string(text); }
  std::optional<std::string> get() const { return text_; }

 private:
  std::optional<std::string> text_;
};

}  // namespace celunova
