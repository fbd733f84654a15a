// SPDX-License-Identifier: GPL-3.0-or-later
// Draws runs of screen cells: each run of equal attribute is one
// SDL_RenderGeometry call of one quad per cell, taken from the attribute's
// pre-coloured glyph texture (background included, so there is no second pass).
// Attributes without such a texture get a filled background and tinted glyphs.
#pragma once

#include <SDL.h>

#include <vector>

#include "console/screen_buffer.h"
#include "console/video_settings.h"
#include "platform/sdl_glyph_atlas.h"

namespace celunova {

struct CellMetrics {
  int width = 8;
  int height = 16;
  int ascent = 12;
};

class CellPainter {
 public:
  // Cells [from, to) of a 0-based row, on the renderer's current target.
  void drawRun(SDL_Renderer* renderer, GlyphAtlas& atlas, const ScreenBuffer& screen,
               const VideoSettings& video, const CellMetrics& cell, int row, int from, int to);

 private:
  void addQuad(const SDL_FRect& to, const SDL_FRect& from, float texW, float texH,
               SDL_Color colour);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace celunova
