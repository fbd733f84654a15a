// SPDX-License-Identifier: GPL-3.0-or-later
// The console as a desktop window (SDL2). Cells are drawn from a glyph atlas
// into a canvas texture the size of the 80 x 25 screen; the canvas is shown
// scaled to the window, keeping its proportions, with the caret on top. What
// is drawn is shown at once, or at most once a frame during a burst of writes
// (the rest at the next pump or wait). Everything runs on the program's one
// thread.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console_backend.h"
#include "platform/cli_messages.h"
#include "platform/sdl_cell_painter.h"
#include "platform/sdl_font.h"
#include "platform/sdl_glyph_atlas.h"

namespace celunova {

class SdlWindowBackend final : public ConsoleBackend {
 public:
  // Null, with the reason (Portuguese, for the user), when there is no
  // display to open a window on, or no fixed-pitch font.
  static std::unique_ptr<SdlWindowBackend> create(Clock& clock, ConsoleGap& why);
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  void open(const ScreenBuffer& screen, const VideoSettings& video) override;
  void close() override;
  BackendStatus pump(KeyInput& input) override;
  BackendStatus waitForInput(KeyInput& input, const WaitHint& hint) override;
  void paint(int row, int from, int to) override;
  void paintAll() override;
  void setCaret(bool visible) override;
  bool focused() const override { return focused_; }
  bool showsWholeScreen() const override { return true; }  // scaled to the window
  void setTitle(std::string_view cp1252) override;
  void beep() override;
  void setClipboard(std::string_view cp1252) override;
  std::optional<std::string> clipboard() override;
  void drawMagnified(const MagnifiedLine& line) override;
  bool reportsKeyUps() const override { return true; }
  bool isTerminal() const override { return false; }

  // Shows what was drawn now (the pumps do it when something changed).
  void present();
  const CellMetrics& cell() const { return cell_; }
  const std::string& fontFile() const { return font_.file; }
  std::string rendererName() const;
  // The frame last presented, as RGB bytes, row by row.
  bool captureFrame(std::vector<uint8_t>& rgb, int& width, int& height);

 private:
  explicit SdlWindowBackend(Clock& clock) : clock_(clock) {}
  static constexpr int64_t kFrameMs = 16;
  bool createWindow();
  void changed();
  BackendStatus handle(const SDL_Event& event, KeyInput& input);
  void handleWindowEvent(const SDL_WindowEvent& event, KeyInput& input);
  void drawCaret(const SDL_FRect& shown);
  bool ensureMagnifierFont(int factor);
  void drawMagnifiedPiece(std::string_view text, int column, const MagnifiedLine& line,
                          uint8_t colour);

  Clock& clock_;
  const ScreenBuffer* screen_ = nullptr;
  VideoSettings video_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  ConsoleFont font_;
  ConsoleFont magnifierFont_;
  int magnifierFactor_ = 0;
  GlyphAtlas atlas_;
  CellPainter painter_;
  CellMetrics cell_;
  std::string title_;
  bool focused_ = false;
  bool caretWanted_ = false;
  bool dirty_ = false;
  bool failed_ = false;
  int64_t lastPresentMs_ = INT64_MIN / 2;
};

// The "window" console backend; null when no window can be opened here.
std::unique_ptr<ConsoleBackend> makeSdlWindowBackend(Clock& clock, ConsoleGap& why);

}  // namespace celunova
