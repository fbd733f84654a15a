// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing speed of the desktop window: a full 80 x 25 repaint (a sheet's few
// colours, and every attribute at once), its two halves, one typed character
// reaching the screen, the magnified line, and opening the window (font and
// glyph atlas). Runs on the X display in DISPLAY (Xvfb for the figures in
// docs/window.md), or on SDL's offscreen driver when there is none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/real_clock.h"
#include "platform/sdl_window_backend.h"

namespace celunova {
namespace {

struct Window {
  Window() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ConsoleGap why;
    backend = SdlWindowBackend::create(clock, why);
    if (!backend) return;
    video.maximized = false;
    fillLikeASheet();
    backend->open(screen, video);
  }
  // Text everywhere, in the few attributes a sheet screen uses: title and
  // headers, row numbers, the cell cursor, the status line.
  void fillLikeASheet() {
    for (int row = 0; row < kScreenRows; ++row) {
      for (int col = 0; col < kScreenColumns; ++col) {
        uint8_t attr = 0x0F;
        if (row == 0 || row == 3 || col < 4) attr = 0x1F;
        if (row == 4 && col >= 4 && col < 19) attr = 0x4F;
        if (row == 24) attr = 0x0E;
        screen.put(col, row, static_cast<uint8_t>('!' + (row * 80 + col) % 94), attr);
      }
    }
  }
  void fillWithEveryAttribute() {
    for (int i = 0; i < kScreenColumns * kScreenRows; ++i) {
      screen.put(i % kScreenColumns, i / kScreenColumns, static_cast<uint8_t>('!' + i % 94),
                 static_cast<uint8_t>(i % 256));
    }
  }
  void label(benchmark::State& state) {
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + " " + backend->rendererName() + " " +
                   std::to_string(backend->cell().width) + "x" +
                   std::to_string(backend->cell().height) + " cells");
  }

  RealClock clock;
  ScreenBuffer screen;
  VideoSettings video;
  std::unique_ptr<SdlWindowBackend> backend;
};

Window& window() {
  static Window w;
  return w;
}

void BM_FullRepaint(benchmark::State& state) {
  Window& w = window();
  if (!w.backend) return state.SkipWithError("no window");
  for (auto _ : state) {
    w.backend->paintAll();
    w.backend->present();
  }
  w.label(state);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// The worst case: 256 attributes, more than the glyph textures kept.
void BM_FullRepaintEveryAttribute(benchmark::State& state) {
  Window& w = window();
  if (!w.backend) return state.SkipWithError("no window");
  w.fillWithEveryAttribute();
  for (auto _ : state) {
    w.backend->paintAll();
    w.backend->present();
  }
  w.fillLikeASheet();
  w.label(state);
}
BENCHMARK(BM_FullRepaintEveryAttribute)->Unit(benchmark::kMillisecond);

// The two halves of a full repaint: drawing the cells, and showing the frame.
void BM_PaintOnly(benchmark::State& state) {
  Window& w = window();
  if (!w.backend) return state.SkipWithError("no window");
  for (auto _ : state)
    w.backend->paintAll();
  w.label(state);
}
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond);

void BM_PresentOnly(benchmark::State& state) {
  Window& w = window();
  if (!w.backend) return state.SkipWithError("no window");
  for (auto _ : state)
    w.backend->present();
  w.label(state);
}
BENCHMARK(BM_PresentOnly)->Unit(benchmark::kMillisecond);

void BM_TypedCharacter(benchmark::State& state) {
  Window& w = window();
  if (!w.backend) return state.SkipWithError("no window");
  int col = 0;
  for (auto _ : state) {
    w.screen.put(col, 2, 'a', 0x0F);
    w.backend->paint(2, col, col + 1);
    w.backend->setCaret(true);
    w.backend->present();
    col = (col + 1) % kScreenColumns;
  }
  w.label(state);
}
BENCHMARK(BM_TypedCharacter)->Unit(benchmark::kMillisecond);

void BM_MagnifiedLine(benchmark::State& state) {
  Window& w = window();
  if (!w.backend) return state.SkipWithError("no window");
  MagnifiedLine line;
  line.factor = 4;
  line.before = "Celunova: a";
  line.atCursor = "\xE7";
  line.after = "\xE3o        ";
  for (auto _ : state) {
    w.backend->drawMagnified(line);
    w.backend->present();
  }
  w.label(state);
}
BENCHMARK(BM_MagnifiedLine)->Unit(benchmark::kMillisecond);

void BM_OpenWindowWithAtlas(benchmark::State& state) {
  Window& w = window();
  if (!w.backend) return state.SkipWithError("no window");
  for (auto _ : state)
    w.backend->open(w.screen, w.video);
  w.label(state);
}
BENCHMARK(BM_OpenWindowWithAtlas)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
