// SPDX-License-Identifier: MIT
// Turns runs of screen cells into two batches of quads: one untextured batch
// for the backgrounds (one quad per run of equal attribute) and one batch of
// glyphs from the atlas coloured per vertex. A full 80 x 25 screen thus costs
// two draw calls, whatever its colours.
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
  // Cells [from, to) of a 0-based row; nothing when to <= from.
  void addRun(const ScreenBuffer& screen, const VideoSettings& video, const GlyphAtlas& atlas,
              const CellMetrics& cell, int row, int from, int to);
  // Draws what was added on the renderer's current target and starts afresh.
  void flush(SDL_Renderer* renderer, const GlyphAtlas& atlas);

 private:
  struct Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void addQuad(const SDL_FRect& to, SDL_Color colour, const SDL_FRect* from, float texW,
                 float texH);
    void clear() {
      vertices.clear();
      indices.clear();
    }
  };
  Batch backgrounds_;
  Batch glyphs_;
};

}  // namespace celunova
