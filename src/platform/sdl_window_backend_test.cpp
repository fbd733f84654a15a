// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_window_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace celunova {
namespace {

// Drawn in memory by SDL's offscreen driver: no display needed.
class SdlWindowBackendTest : public ::testing::Test {
 protected:
  // The driver has to be chosen before create(), because SDL reads SDL_VIDEODRIVER when its video
  // part starts. A fatal assertion here also keeps the test body from running on a null backend_.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ConsoleGap why;
    backend_ = SdlWindowBackend::create(clock_, why);
    ASSERT_NE(backend_, nullptr) << consoleGapText(CliLanguage::English, why);
    // Fixed 10 x 20 cells give the tests their numbers: cell (col, row) starts at pixel (col * 10,
    // row * 20), and one cell holds 200 pixels.
    video_.fontWidth = 10;
    video_.fontHeight = 20;
    video_.maximized = false;
    screen_.fill(0x0F);
    backend_->open(screen_, video_);
    ASSERT_FALSE(backend_->fontFile().empty());
  }

  // Captures a whole frame for one pixel. The frame is packed row by row, three bytes a pixel: in
  // an 800 wide frame, (799, 79) starts at byte (79 * 800 + 799) * 3 = 191997.
  Rgb pixel(int x, int y) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    EXPECT_TRUE(backend_->captureFrame(rgb, w, h));
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // How many pixels of a cell have exactly this colour.
  int countInCell(int col, int row, Rgb c) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    backend_->captureFrame(rgb, w, h);
    int n = 0;
    const CellMetrics& cell = backend_->cell();
    // Both ranges leave out their end, so neighbouring cells share no pixels: cell (4, 2) covers x
    // 40 to 49 and y 40 to 59.
    for (int y = row * cell.height; y < (row + 1) * cell.height; ++y) {
      for (int x = col * cell.width; x < (col + 1) * cell.width; ++x) {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        // All three channels must match. The comparison adds 0 or 1, so blended edge pixels of a
        // glyph are not counted.
        n += rgb[i] == c.r && rgb[i + 1] == c.g && rgb[i + 2] == c.b;
      }
    }
    return n;
  }
  // Stores one byte per cell, then paints just that stretch of the row, the end column left out.
  // Callers still have to call present() before they look at the frame.
  void write(int col, int row, const char* text, uint8_t attr) {
    for (size_t i = 0; text[i]; ++i) {
      screen_.put(col + static_cast<int>(i), row, static_cast<uint8_t>(text[i]), attr);
    }
    backend_->paint(row, col, col + static_cast<int>(std::strlen(text)));
  }
  // Lets the backend handle the SDL events queued so far and returns the key bytes they produced,
  // leaving queue_ empty for the next call.
  std::vector<int> pumped() {
    EXPECT_EQ(backend_->pump(input_), BackendStatus::Running);
    std::vector<int> bytes;
    while (!queue_.empty())
      bytes.push_back(queue_.pop());
    return bytes;
  }

  VirtualClock clock_;
  ScreenBuffer screen_;
  VideoSettings video_;
  KeyQueue queue_;
  // Built on queue_, which must therefore be declared before it. backend_ comes last so that it is
  // destroyed first, while the clock and screen handed to it still exist.
  KeyInput input_{queue_};
  std::unique_ptr<SdlWindowBackend> backend_;
};

TEST_F(SdlWindowBackendTest, CellsTakeTheirMetricsFromTheSettings) {
  EXPECT_EQ(backend_->cell().width, 10);
  EXPECT_EQ(backend_->cell().height, 20);
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  backend_->paintAll();
  backend_->present();
  ASSERT_TRUE(backend_->captureFrame(rgb, w, h));
  // 80 columns of 10 pixels and 25 rows of 20.
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 500);
}

TEST_F(SdlWindowBackendTest, RunsAreDrawnInTheirColoursThroughTheColourMap) {
  video_.colourMap[2] = 15;  // a remapped index shows another palette entry
  backend_->open(screen_, video_);
  write(0, 0, "  ", 0x1E);  // yellow on blue
  write(2, 0, "MM", 0x4F);  // white on red
  write(10, 5, "W", 0x6A);  // light green on brown
  // The background index is the high half of the attribute: 0x20 has background 2, which the map
  // above turns into palette entry 15.
  write(20, 7, " ", 0x20);
  backend_->present();
  // A blank shows background only, so all 10 x 20 pixels match. The "M" cells get lower bounds
  // instead, since the glyph's exact shape depends on the font found.
  EXPECT_EQ(countInCell(0, 0, kPalette[1]), 200);
  EXPECT_GT(countInCell(2, 0, kPalette[4]), 50);
  EXPECT_GT(countInCell(2, 0, kPalette[15]), 5);
  // Column 4 lies just behind the "MM" run in columns 2 and 3 and must keep its black background.
  EXPECT_EQ(countInCell(4, 0, kPalette[0]), 200);
  EXPECT_EQ(countInCell(20, 7, kPalette[15]), 200);
}

TEST_F(SdlWindowBackendTest, RepaintAfterOpenDrawsTheWholeScreen) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenColumns; ++col) {
      // The shift puts the colour in the background half and leaves foreground 0, so neighbouring
      // cells differ in background.
      screen_.put(col, row, 'x', static_cast<uint8_t>(((col + row) % 16) << 4));
    }
  }
  backend_->paintAll();
  backend_->present();
  for (const auto& [col, row] : {std::pair{0, 0}, {79, 24}, {33, 12}}) {
    const Rgb expected = kPalette[static_cast<size_t>((col + row) % 16)];
    // The cell's top left pixel is outside the strokes of the "x" and shows the background: cell
    // (79, 24) gives 103 % 16 = 7.
    const Rgb got = pixel(col * 10, row * 20);
    EXPECT_EQ(got.r, expected.r);
    EXPECT_EQ(got.g, expected.g);
    EXPECT_EQ(got.b, expected.b);
  }
}

TEST_F(SdlWindowBackendTest, EveryAttributeOnOneScreen) {
  // More attributes than the glyph textures kept at once.
  for (int i = 0; i < kScreenColumns * kScreenRows; ++i) {
    // 2000 cells run through the 256 attributes more than seven times, so attributes come back
    // after many others were drawn.
    screen_.put(i % kScreenColumns, i / kScreenColumns, 'o', static_cast<uint8_t>(i % 256));
  }
  backend_->paintAll();
  backend_->present();
  // The last cell, 1999, has attribute 1999 % 256 = 207 = 0xCF, hence background 12, and sits at
  // column 79 of row 24.
  for (const int i : {0, 17, 255, 256 + 130, 1999}) {
    const Rgb expected = kPalette[static_cast<size_t>((i % 256) >> 4)];
    const Rgb got = pixel(i % kScreenColumns * 10, i / kScreenColumns * 20);
    EXPECT_EQ(got.r, expected.r) << i;
    EXPECT_EQ(got.g, expected.g) << i;
    EXPECT_EQ(got.b, expected.b) << i;
  }
}

TEST_F(SdlWindowBackendTest, CaretShowsOnlyWhileWantedAndFocused) {
  // Sends a focus change through SDL's own event queue and pumps it, the way a real one arrives.
  const auto focus = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
    pumped();
  };
  screen_.gotoXY(5, 3);  // cell (4, 2)
  backend_->paintAll();
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(backend_->focused());
  backend_->setCaret(true);
  backend_->present();
  EXPECT_EQ(countInCell(4, 2, kPalette[15]), 20);  // underline: cell wide, 2 pixels high
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(backend_->focused());
  // No present() comes between the focus event and this count: pumping the event must be enough to
  // take the caret off the frame, and to bring it back below.
  EXPECT_EQ(countInCell(4, 2, kPalette[15]), 0);
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(countInCell(4, 2, kPalette[15]), 20);
  backend_->setCaret(false);
  backend_->present();
  EXPECT_EQ(countInCell(4, 2, kPalette[15]), 0);
}

TEST_F(SdlWindowBackendTest, BarCaretCoversTheCell) {
  // Settings are handed over in open(), so the window is opened again after the change.
  video_.underlineCaret = false;
  backend_->open(screen_, video_);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  // The caret is drawn only in a focused window, so the test has to supply the focus itself.
  SDL_PushEvent(&e);
  pumped();
  backend_->paintAll();
  backend_->setCaret(true);
  backend_->present();
  EXPECT_EQ(countInCell(0, 0, kPalette[15]), 40);  // 2 pixels wide, one cell high
}

TEST_F(SdlWindowBackendTest, MagnifiedLineCoversTheTopUntilRepainted) {
  MagnifiedLine line;
  line.row = 1;
  line.factor = 4;
  line.before = "ab";
  line.atCursor = "c";
  // Fills the line up: 2 + 1 + 17 = 20 characters, which at factor 4 take the full 80 columns.
  line.after = std::string(17, ' ');
  backend_->drawMagnified(line);
  backend_->present();
  // 20 magnified characters of 40 x 80 pixels: the band reaches the bottom right cell of it.
  const Rgb band = pixel(799, 79);
  EXPECT_EQ(band.r, kPalette[6].r);
  EXPECT_EQ(band.g, kPalette[6].g);
  EXPECT_EQ(band.b, kPalette[6].b);
  int cursorColour = 0;
  // The cursor character is third in the line. Four cells a character puts it in columns 8 to 11,
  // and its height covers rows 0 to 3.
  for (int col = 8; col < 12; ++col) {
    for (int row = 0; row < 4; ++row)
      cursorColour += countInCell(col, row, kPalette[3]);
  }
  EXPECT_GT(cursorColour, 100);
  backend_->paintAll();
  backend_->present();
  // This cell lay inside the band's bottom right corner. Painting the screen must bring its black
  // background back.
  EXPECT_EQ(countInCell(79, 3, kPalette[0]), 200);
}

TEST_F(SdlWindowBackendTest, KeyAndTextEventsAreJudgedTogether) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = SDLK_a;
  down.key.keysym.scancode = SDL_SCANCODE_A;
  down.key.keysym.mod = KMOD_LALT;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "a");
  SDL_PushEvent(&down);  // Alt+a: the "a" it also types is dropped
  SDL_PushEvent(&text);
  // SDL_PushEvent copies the event, so the same structs can be changed and pushed again.
  down.key.keysym.mod = 0;
  SDL_PushEvent(&down);  // a plain a
  SDL_PushEvent(&text);
  std::strcpy(text.text.text, "\xC3\xB5");  // õ from a dead key: text alone
  SDL_PushEvent(&text);
  // Alt+a leaves nothing, the plain "a" arrives once although it came as two events, and the two
  // UTF-8 bytes C3 B5 become the single byte F5.
  EXPECT_EQ(pumped(), (std::vector<int>{'a', 0xF5}));
}

TEST_F(SdlWindowBackendTest, CloseAsksAndCtrlBreakEnds) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_EQ(backend_->pump(input_), BackendStatus::CloseRequested);
  // Starts from a zeroed event so that nothing of the quit event stays in the union.
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_PAUSE;
  e.key.keysym.scancode = SDL_SCANCODE_PAUSE;
  e.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&e);
  // The key is already queued, so the wait has something to return for.
  EXPECT_EQ(backend_->waitForInput(input_, WaitHint{}), BackendStatus::EndRequested);
}

TEST_F(SdlWindowBackendTest, ClipboardIsUtf8OutsideAndCp1252Inside) {
  // Bytes E7, E3 and 80 are ç, ã and € in CP1252. In UTF-8 they take two, two and three bytes.
  backend_->setClipboard("a\xE7\xE3o \x80");
  char* outside = SDL_GetClipboardText();
  EXPECT_STREQ(outside, "a\xC3\xA7\xC3\xA3o \xE2\x82\xAC");
  // The text belongs to the caller and has to be released with SDL's own function.
  SDL_free(outside);
  SDL_SetClipboardText("\xC3\xA9!");
  EXPECT_EQ(backend_->clipboard(), std::optional<std::string>("\xE9!"));
}

}  // namespace
}  // namespace celunova
