// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and opening the console's fixed-pitch font. fontconfig is asked for
// the face by name with monospaced spacing; what it returns is checked (it
// happily answers a proportional face for a name it does not know), and the
// installed monospace faces stand in when the named one is not usable.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>

namespace celunova {

// An open face scaled to the requested line height.
struct ConsoleFont {
  TTF_Font* font = nullptr;  // owned by the caller (TTF_CloseFont)
  std::string file;
  int height = 0;  // line height in pixels, at most the height asked for
  int ascent = 0;
  int advance = 0;  // width of every glyph
};

// The file fontconfig matches for a family with monospaced spacing, or "".
std::string findMonospaceFontFile(std::string_view family);
// `family` is cp1252 (FONTE). Tries it, then DejaVu Sans Mono, then the
// system's monospace face; a font of null when none opens as fixed pitch.
ConsoleFont openConsoleFont(std::string_view family, int heightPx);
// Scales an open font to the largest size whose line height fits heightPx.
bool fitFontHeight(TTF_Font* font, int heightPx);

}  // namespace celunova
