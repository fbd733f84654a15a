// SPDX-License-Identifier: MIT
// Every cp1252 character of the console font rendered once into one texture,
// white on transparent, so a whole screen is drawn from a single texture with
// the text colour applied per vertex. Built when the window opens: filling it
// on the first keystroke would stall that key.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>

namespace celunova {

class GlyphAtlas {
 public:
  GlyphAtlas() = default;
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Glyph boxes are `advance` x `height` pixels with the baseline at `ascent`.
  bool build(SDL_Renderer* renderer, TTF_Font* font, int advance, int height, int ascent);
  void release();

  SDL_Texture* texture() const { return texture_; }
  // The glyph's box in the texture; false for characters drawn as blanks.
  bool source(unsigned char c, SDL_FRect& box) const;
  int textureWidth() const { return width_; }
  int textureHeight() const { return height_; }

 private:
  static constexpr int kColumns = 16;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  int boxWidth_ = 0, boxHeight_ = 0;
  std::array<bool, 256> present_{};
};

}  // namespace celunova
