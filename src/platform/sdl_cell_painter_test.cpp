// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_cell_painter.h"

#include <gtest/gtest.h>

#include "platform/sdl_font.h"

namespace celunova {
namespace {

// Drawn with SDL's software renderer on a plain surface: no window at all.
class CellPainterTest : public ::testing::Test {
 protected:
  // The font is fitted to the 22-pixel cell height first, because its ascent has to be in cell_
  // before any test hands cell_ to the painter.
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    font_ = openConsoleFont("DejaVu Sans Mono", cell_.height);
    ASSERT_NE(font_.font, nullptr);
    cell_.ascent = font_.ascent;
    target_ = SDL_CreateRGBSurfaceWithFormat(
        0, kScreenColumns * cell_.width, kScreenRows * cell_.height, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr);
  }
  // The order matters: the atlas textures belong to the renderer, the software renderer draws into
  // target_, and the font must be closed before TTF_Quit.
  void TearDown() override {
    atlas_.release();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    TTF_CloseFont(font_.font);
    TTF_Quit();
  }
  Rgb pixel(int x, int y) {
    // The pitch is the length of a row in bytes and may include padding, so rows are stepped by it
    // and not by width times 4.
    const auto* p = static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch + x * 4;
    Uint8 r, g, b;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(p), target_->format, &r, &g, &b);
    return Rgb{r, g, b};
  }
  // Counts exact matches only. Antialiased edge pixels are mixtures of ink and background, so they
  // don't count.
  int inkPixels(int col, int row, Rgb ink) {
    int n = 0;
    for (int y = row * cell_.height; y < (row + 1) * cell_.height; ++y) {
      for (int x = col * cell_.width; x < (col + 1) * cell_.width; ++x) {
        const Rgb p = pixel(x, y);
        n += p.r == ink.r && p.g == ink.g && p.b == ink.b;
      }
    }
    return n;
  }

  CellMetrics cell_{11, 22, 0};
  ConsoleFont font_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  GlyphAtlas atlas_;
  CellPainter painter_;
  ScreenBuffer screen_;
  VideoSettings video_;
};

// The same cells must look the same whether their attribute has its own
// texture or is drawn past the budget.
TEST_F(CellPainterTest, AttributesPastTheTextureBudgetLookTheSame) {
  // An atlas of 11 x 22 cells takes 176 * 352 * 4 = 247808 bytes, so the default budget has room
  // for all 16 attributes. A budget of 0 is raised to 8 textures, which leaves at least 8 of the
  // 16 to the tinted path.
  for (const size_t budget : {GlyphAtlas::kTextureBudgetBytes, size_t{0}}) {
    ASSERT_TRUE(atlas_.build(renderer_, font_.font, font_.advance, font_.height, font_.ascent,
                             cell_.width, cell_.height, budget));
    for (int col = 0; col < kScreenColumns; ++col) {
      // Each pair of columns shares one attribute: columns 6 and 7 give pair 3, so background 3
      // and ink 12, or 0x3C. The two halves add up to 15 and so are never equal.
      const auto attr = static_cast<uint8_t>(((col / 2) % 16) << 4 | (15 - (col / 2) % 16));
      screen_.put(col, 0, col % 2 ? 'M' : ' ', attr);
    }
    painter_.drawRun(renderer_, atlas_, screen_, video_, cell_, 0, 0, kScreenColumns);
    // SDL may queue drawing commands; the flush makes them reach target_ before its pixels are
    // read directly.
    SDL_RenderFlush(renderer_);
    for (int c = 0; c < 16; ++c) {
      const Rgb back = kPalette[static_cast<size_t>(c)];
      // Samples the blank cell of the pair, one pixel in from its corner: for c = 3 that is x =
      // 67, inside column 6.
      const Rgb got = pixel(2 * c * cell_.width + 1, 1);
      EXPECT_EQ(got.r, back.r) << "budget " << budget << " colour " << c;
      EXPECT_EQ(got.g, back.g);
      EXPECT_EQ(got.b, back.b);
      EXPECT_GT(inkPixels(2 * c + 1, 0, kPalette[static_cast<size_t>(15 - c)]), 10)
          << "budget " << budget << " colour " << c;
    }
  }
}

TEST_F(CellPainterTest, OnlyTheRunAskedForIsDrawn) {
  ASSERT_TRUE(atlas_.build(renderer_, font_.font, font_.advance, font_.height, font_.ascent,
                           cell_.width, cell_.height));
  // The whole row gets background 4, so only the limits passed to drawRun decide which cells turn
  // up on the surface.
  for (int col = 0; col < kScreenColumns; ++col)
    screen_.put(col, 3, ' ', 0x40);
  painter_.drawRun(renderer_, atlas_, screen_, video_, cell_, 3, 10, 20);
  SDL_RenderFlush(renderer_);
  const int y = 3 * cell_.height + 2;
  // The run is half open: columns 10 to 19 cover x = 110 to 219. Columns 9 and 20 keep the zero
  // pixels the surface was created with.
  EXPECT_EQ(pixel(10 * cell_.width, y).r, 255);
  EXPECT_EQ(pixel(20 * cell_.width - 1, y).r, 255);
  EXPECT_EQ(pixel(9 * cell_.width, y).r, 0);
  EXPECT_EQ(pixel(20 * cell_.width, y).r, 0);
}

}  // namespace
}  // namespace celunova
