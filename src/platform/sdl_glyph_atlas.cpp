// SPDX-License-Identifier: MIT
#include "platform/sdl_glyph_atlas.h"

#include <algorithm>

#include "settings/cp1252.h"

namespace celunova {
namespace {

// SDL_ttf moves a glyph down or right when it reaches above the ascent or left
// of its origin; the box keeps every glyph on the same baseline and origin.
void copyGlyph(TTF_Font* font, char32_t cp, int ascent, SDL_Surface* atlas, const SDL_Rect& box) {
  int minx = 0, maxy = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, nullptr, nullptr, &maxy, nullptr) != 0) return;
  SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!glyph) return;
  SDL_Rect from{std::max(0, -minx), std::max(0, maxy - ascent), box.w, box.h};
  SDL_Rect to = box;
  SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(glyph, &from, atlas, &to);
  SDL_FreeSurface(glyph);
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
  release();
}

void GlyphAtlas::release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

bool GlyphAtlas::build(SDL_Renderer* renderer, TTF_Font* font, int advance, int height,
                       int ascent) {
  release();
  boxWidth_ = advance;
  boxHeight_ = height;
  width_ = kColumns * advance;
  height_ = (256 / kColumns) * height;
  SDL_Surface* atlas =
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!atlas) return false;
  SDL_FillRect(atlas, nullptr, 0);
  present_.fill(false);
  for (int c = 33; c < 256; ++c) {
    const char32_t cp = cp1252ToCodePoint(static_cast<unsigned char>(c));
    if (cp < 0xA1 && cp > 0x7E) continue;  // control codes and the no-break space
    if (!TTF_GlyphIsProvided32(font, cp)) continue;
    const SDL_Rect box{(c % kColumns) * advance, (c / kColumns) * height, advance, height};
    copyGlyph(font, cp, ascent, atlas, box);
    present_[static_cast<size_t>(c)] = true;
  }
  texture_ = SDL_CreateTextureFromSurface(renderer, atlas);
  SDL_FreeSurface(atlas);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  return true;
}

bool GlyphAtlas::source(unsigned char c, SDL_FRect& box) const {
  if (!present_[c]) return false;
  box = SDL_FRect{static_cast<float>((c % kColumns) * boxWidth_),
                  static_cast<float>((c / kColumns) * boxHeight_), static_cast<float>(boxWidth_),
                  static_cast<float>(boxHeight_)};
  return true;
}

}  // namespace celunova
