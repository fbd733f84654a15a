// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_glyph_atlas.h"

#include <algorithm>

#include "text/cp1252.h"

namespace celunova {
namespace {

// SDL_ttf moves a glyph down or right when it reaches above the ascent or left
// of its origin; the box keeps every glyph on the same baseline and origin.
SDL_Surface* glyphBox(TTF_Font* font, char32_t cp, int advance, int height, int ascent) {
  int minx = 0, maxy = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, nullptr, nullptr, &maxy, nullptr) != 0) return nullptr;
  SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!glyph) return nullptr;
  SDL_Surface* box =
      SDL_CreateRGBSurfaceWithFormat(0, advance, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (box) {
    SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, 255, 255, 255, 0));
    // Skips what SDL_ttf added: a minx of -2 starts the copy at column 2, and a maxy of 20 over an
    // ascent of 18 starts it at row 2.
    SDL_Rect from{std::max(0, -minx), std::max(0, maxy - ascent), advance, height};
    // Without blending, the glyph's alpha is copied as it is into the box.
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(glyph, &from, box, nullptr);
  }
  SDL_FreeSurface(glyph);
  return box;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
  release();
}

// Can be called repeatedly, since each pointer is nulled once freed. It must run while the
// renderer that made the textures still exists.
void GlyphAtlas::release() {
  for (SDL_Texture*& t : textures_) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
  textureCount_ = 0;
  if (coverageTexture_) SDL_DestroyTexture(coverageTexture_);
  coverageTexture_ = nullptr;
  if (coverage_) SDL_FreeSurface(coverage_);
  coverage_ = nullptr;
}

// Starts with release, so a rebuild drops the textures made for the earlier font or cell size. A
// character that can't be drawn leaves its cell transparent and doesn't make the build fail; a
// missing surface or coverage texture does.
bool GlyphAtlas::build(SDL_Renderer* renderer, TTF_Font* font, int advance, int height, int ascent,
                       int cellWidth, int cellHeight, size_t textureBudgetBytes) {
  release();
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  coverage_ = SDL_CreateRGBSurfaceWithFormat(0, kColumns * cellWidth, (256 / kColumns) * cellHeight,
                                             32, SDL_PIXELFORMAT_ARGB8888);
  if (!coverage_) return false;
  SDL_FillRect(coverage_, nullptr, SDL_MapRGBA(coverage_->format, 255, 255, 255, 0));
  const int glyphHeight = std::min(height, cellHeight);
  // The space and the codes below it are never drawn, so their cells stay transparent and show
  // background alone.
  for (int c = 33; c < 256; ++c) {
    const char32_t cp = cp1252ToCodePoint(static_cast<unsigned char>(c));
    if (cp < 0xA1 && cp > 0x7E) continue;  // control codes and the no-break space
    if (!TTF_GlyphIsProvided32(font, cp)) continue;
    SDL_Surface* box = glyphBox(font, cp, advance, glyphHeight, ascent);
    if (!box) continue;
    // Sixteen characters to a row: 'A' is 65, so it goes to column 1 of row 4. source() must use
    // the same layout.
    SDL_Rect to{(c % kColumns) * cellWidth, (c / kColumns) * cellHeight, cellWidth, glyphHeight};
    // Equal widths allow an exact copy. Otherwise the glyph is stretched, which needs both
    // surfaces in the same pixel format.
    if (advance == cellWidth) {
      SDL_BlitSurface(box, nullptr, coverage_, &to);
    } else {
      SDL_SoftStretchLinear(box, nullptr, coverage_, &to);
    }
    SDL_FreeSurface(box);
  }
  const size_t textureBytes =
      static_cast<size_t>(coverage_->w) * static_cast<size_t>(coverage_->h) * 4;
  // Cells of 13 x 28 make an atlas of 208 * 448 * 4 = 372736 bytes, so the default budget allows
  // 180 textures. 256 is the ceiling, as there are no more attribute values.
  maxTextures_ = static_cast<int>(std::clamp<size_t>(textureBudgetBytes / textureBytes, 8, 256));
  coverageTexture_ = SDL_CreateTextureFromSurface(renderer, coverage_);
  if (!coverageTexture_) return false;
  SDL_SetTextureBlendMode(coverageTexture_, SDL_BLENDMODE_BLEND);
  return true;
}

SDL_Texture* GlyphAtlas::texture(SDL_Renderer* renderer, uint8_t attribute,
                                 const VideoSettings& video) {
  // A texture already made is returned even when the budget is spent; for a new attribute this
  // then gives null, and the caller has to draw from the coverage texture.
  if (textures_[attribute] || !coverage_ || textureCount_ >= maxTextures_) {
    return textures_[attribute];
  }
  SDL_Surface* coloured =
      SDL_CreateRGBSurfaceWithFormat(0, coverage_->w, coverage_->h, 32, SDL_PIXELFORMAT_RGB888);
  if (!coloured) return nullptr;
  // The high four bits are the background and the low four the ink: 0x1E is colour 14 on colour 1.
  const Rgb back = video.colour(static_cast<uint8_t>(attribute >> 4));
  const Rgb ink = video.colour(static_cast<uint8_t>(attribute & 15));
  SDL_FillRect(coloured, nullptr, SDL_MapRGB(coloured->format, back.r, back.g, back.b));
  // The modulation multiplies the white glyphs into the ink colour. It stays set on coverage_
  // until the next call replaces it; coverageTexture_ was made from the surface in build, before
  // any tint.
  SDL_SetSurfaceColorMod(coverage_, ink.r, ink.g, ink.b);
  SDL_SetSurfaceBlendMode(coverage_, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(coverage_, nullptr, coloured, nullptr);
  textures_[attribute] = SDL_CreateTextureFromSurface(renderer, coloured);
  SDL_FreeSurface(coloured);
  // Only a texture that was made counts against the limit, so a failed attribute is tried again at
  // its next use.
  if (textures_[attribute]) ++textureCount_;
  if (textures_[attribute]) SDL_SetTextureBlendMode(textures_[attribute], SDL_BLENDMODE_NONE);
  return textures_[attribute];
}

SDL_FRect GlyphAtlas::source(unsigned char c) const {
  return SDL_FRect{static_cast<float>((c % kColumns) * cellWidth_),
                   static_cast<float>((c / kColumns) * cellHeight_), static_cast<float>(cellWidth_),
                   static_cast<float>(cellHeight_)};
}

}  // namespace celunova
