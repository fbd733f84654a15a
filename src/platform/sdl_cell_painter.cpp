// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_cell_painter.h"

#include <algorithm>

namespace celunova {

// Draws part of a screen row by cutting it into stretches of equal attribute and sending each to
// the renderer as one batch of textured quads. drawRun() empties the shared vertex and index lists
// for each stretch, addQuad() appends one cell at a time, and the batch is drawn before the next
// stretch starts. Indices count from the vertices already in the list, so the lists must be
// emptied together.
void CellPainter::addQuad(const SDL_FRect& to, const SDL_FRect& from, float texW, float texH,
                          SDL_Color colour) {
  const int base = static_cast<int>(vertices_.size());
  const float x0 = to.x, y0 = to.y, x1 = to.x + to.w, y1 = to.y + to.h;
  // Texture coordinates are fractions of the whole texture, hence the division of the atlas pixels
  // by its size.
  const float u0 = from.x / texW, v0 = from.y / texH;
  const float u1 = (from.x + from.w) / texW, v1 = (from.y + from.h) / texH;
  vertices_.push_back({{x0, y0}, colour, {u0, v0}});
  vertices_.push_back({{x1, y0}, colour, {u1, v0}});
  vertices_.push_back({{x1, y1}, colour, {u1, v1}});
  vertices_.push_back({{x0, y1}, colour, {u0, v1}});
  // Two triangles share the diagonal from corner 0 to corner 2; the second quad, with base 4, gets
  // 4, 5, 6, 4, 6, 7.
  for (const int i : {0, 1, 2, 0, 2, 3})
    indices_.push_back(base + i);
}

void CellPainter::drawRun(SDL_Renderer* renderer, GlyphAtlas& atlas, const ScreenBuffer& screen,
                          const VideoSettings& video, const CellMetrics& cell, int row, int from,
                          int to) {
  if (row < 0 || row >= kScreenRows) return;
  // Columns are cut to the screen; a range left empty draws nothing.
  from = std::max(from, 0);
  to = std::min(to, kScreenColumns);
  const float w = static_cast<float>(cell.width), h = static_cast<float>(cell.height);
  const float y = static_cast<float>(row) * h;
  const float texW = static_cast<float>(atlas.width()), texH = static_cast<float>(atlas.height());
  int x = from;
  while (x < to) {
    const uint8_t attr = screen.attrAt(x, row);
    // end is one past the stretch: attributes 7, 7, 7, 31, 31 give [0, 3) and [3, 5).
    int end = x + 1;
    while (end < to && screen.attrAt(end, row) == attr)
      ++end;
    SDL_Texture* texture = atlas.texture(renderer, attr, video);
    // White leaves the texture's own colours as they are.
    SDL_Color tint{255, 255, 255, 255};
    if (!texture) {
      // Past the texture budget: the background filled, the glyphs tinted over it.
      const Rgb back = video.colour(static_cast<uint8_t>(attr >> 4));
      // The low four bits are the ink, the high four the background: 0x1F is colour 15 on colour
      // 1.
      const Rgb ink = video.colour(static_cast<uint8_t>(attr & 15));
      SDL_SetRenderDrawColor(renderer, back.r, back.g, back.b, 255);
      const SDL_FRect run{static_cast<float>(x) * w, y, static_cast<float>(end - x) * w, h};
      SDL_RenderFillRectF(renderer, &run);
      texture = atlas.coverageTexture();
      tint = SDL_Color{ink.r, ink.g, ink.b, 255};
    }
    vertices_.clear();
    indices_.clear();
    for (int c = x; c < end; ++c) {
      addQuad(SDL_FRect{static_cast<float>(c) * w, y, w, h}, atlas.source(screen.charAt(c, row)),
              texW, texH, tint);
    }
    // Without a coverage texture either, the filled background is all that shows.
    if (texture) {
      SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()));
    }
    x = end;
  }
}

}  // namespace celunova
