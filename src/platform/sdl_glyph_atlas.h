// SPDX-License-Identifier: GPL-3.0-or-later
// Every cp1252 character of the console font rendered once, at the size of a
// screen cell, into a coverage image (built when the window opens: filling it
// on the first keystroke would stall that key). From it, one opaque texture
// per attribute byte is made the first time the attribute is drawn: each
// glyph already on its background in its colour, so drawing a cell is a plain
// copy, the fastest thing SDL's software renderer does. Those textures are
// kept within a memory budget; attributes beyond it are drawn from the white
// coverage texture, tinted, over a filled background (slower, never wrong).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>

#include "console/video_settings.h"

namespace celunova {

class GlyphAtlas {
 public:
  GlyphAtlas() = default;
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  static constexpr size_t kTextureBudgetBytes = 64u << 20;

  // The font's glyphs are `advance` x `height` pixels with the baseline at
  // `ascent`; they are stretched to cells of cellWidth x cellHeight. At least
  // 8 attribute textures are kept whatever the budget.
  bool build(SDL_Renderer* renderer, TTF_Font* font, int advance, int height, int ascent,
             int cellWidth, int cellHeight, size_t textureBudgetBytes = kTextureBudgetBytes);
  void release();

  // The opaque texture of one attribute (colours through the video settings'
  // map), or null when the budget is spent.
  SDL_Texture* texture(SDL_Renderer* renderer, uint8_t attribute, const VideoSettings& video);
  // White glyphs with their coverage as alpha, for tinting.
  SDL_Texture* coverageTexture() const { return coverageTexture_; }
  SDL_FRect source(unsigned char c) const;
  int width() const { return coverage_ ? coverage_->w : 0; }
  int height() const { return coverage_ ? coverage_->h : 0; }

 private:
  static constexpr int kColumns = 16;
  SDL_Surface* coverage_ = nullptr;  // white, with the glyphs' coverage as alpha
  SDL_Texture* coverageTexture_ = nullptr;
  int cellWidth_ = 0, cellHeight_ = 0;
  std::array<SDL_Texture*, 256> textures_{};
  int textureCount_ = 0;
  int maxTextures_ = 0;
};

}  // namespace celunova
