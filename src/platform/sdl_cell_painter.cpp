// SPDX-License-Identifier: MIT
#include "platform/sdl_cell_painter.h"

#include <algorithm>

namespace celunova {
namespace {

SDL_Color sdlColour(Rgb c) {
  return SDL_Color{c.r, c.g, c.b, 255};
}

}  // namespace

void CellPainter::Batch::addQuad(const SDL_FRect& to, SDL_Color colour, const SDL_FRect* from,
                                 float texW, float texH) {
  const int base = static_cast<int>(vertices.size());
  const float x0 = to.x, y0 = to.y, x1 = to.x + to.w, y1 = to.y + to.h;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  if (from) {
    u0 = from->x / texW;
    v0 = from->y / texH;
    u1 = (from->x + from->w) / texW;
    v1 = (from->y + from->h) / texH;
  }
  vertices.push_back({{x0, y0}, colour, {u0, v0}});
  vertices.push_back({{x1, y0}, colour, {u1, v0}});
  vertices.push_back({{x1, y1}, colour, {u1, v1}});
  vertices.push_back({{x0, y1}, colour, {u0, v1}});
  for (const int i : {0, 1, 2, 0, 2, 3})
    indices.push_back(base + i);
}

void CellPainter::addRun(const ScreenBuffer& screen, const VideoSettings& video,
                         const GlyphAtlas& atlas, const CellMetrics& cell, int row, int from,
                         int to) {
  if (row < 0 || row >= kScreenRows) return;
  from = std::max(from, 0);
  to = std::min(to, kScreenColumns);
  const float w = static_cast<float>(cell.width), h = static_cast<float>(cell.height);
  const float y = static_cast<float>(row) * h;
  const float texW = static_cast<float>(atlas.textureWidth());
  const float texH = static_cast<float>(atlas.textureHeight());
  int x = from;
  while (x < to) {
    const uint8_t attr = screen.attrAt(x, row);
    int end = x + 1;
    while (end < to && screen.attrAt(end, row) == attr)
      ++end;
    const SDL_FRect run{static_cast<float>(x) * w, y, static_cast<float>(end - x) * w, h};
    backgrounds_.addQuad(run, sdlColour(video.colour(static_cast<uint8_t>(attr >> 4))), nullptr, 0,
                         0);
    const SDL_Color ink = sdlColour(video.colour(static_cast<uint8_t>(attr & 15)));
    for (int c = x; c < end; ++c) {
      SDL_FRect glyph;
      if (!atlas.source(screen.charAt(c, row), glyph)) continue;
      const SDL_FRect box{static_cast<float>(c) * w, y, w, std::min(h, glyph.h)};
      glyph.h = box.h;
      glyphs_.addQuad(box, ink, &glyph, texW, texH);
    }
    x = end;
  }
}

void CellPainter::flush(SDL_Renderer* renderer, const GlyphAtlas& atlas) {
  if (!backgrounds_.vertices.empty()) {
    SDL_RenderGeometry(renderer, nullptr, backgrounds_.vertices.data(),
                       static_cast<int>(backgrounds_.vertices.size()), backgrounds_.indices.data(),
                       static_cast<int>(backgrounds_.indices.size()));
  }
  if (!glyphs_.vertices.empty() && atlas.texture()) {
    SDL_RenderGeometry(renderer, atlas.texture(), glyphs_.vertices.data(),
                       static_cast<int>(glyphs_.vertices.size()), glyphs_.indices.data(),
                       static_cast<int>(glyphs_.indices.size()));
  }
  backgrounds_.clear();
  glyphs_.clear();
}

}  // namespace celunova
