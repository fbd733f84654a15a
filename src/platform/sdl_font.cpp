// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "text/cp1252.h"

namespace celunova {
namespace {

// Turns a family name into an open fixed-pitch font no taller than a given pixel height.
// openConsoleFont goes through its candidate names; for each, fontconfig supplies a file, and
// tryFile opens it, compares the advances of a few narrow and wide characters, and shrinks it
// until its line fits. A candidate that fails a step yields an empty ConsoleFont, which sends the
// loop on to the next name. TTF_Init must have succeeded beforehand, and the caller closes the
// font it receives.
bool hasEqualAdvances(TTF_Font* font) {
  int first = -1;
  for (const char32_t c : {U'i', U'W', U'M', U'.', U' ', U'0'}) {
    int advance = 0;
    if (TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
      return false;
    }
    if (first >= 0 && advance != first) return false;
    first = advance;
  }
  return first > 0;
}

ConsoleFont tryFile(const std::string& file, int heightPx) {
  ConsoleFont result;
  if (file.empty()) return result;
  TTF_Font* font = TTF_OpenFont(file.c_str(), std::max(heightPx, 4));
  if (!font) return result;
  // The font is closed here on rejection, as only an accepted one passes to the caller.
  if (!hasEqualAdvances(font) || !fitFontHeight(font, heightPx)) {
    TTF_CloseFont(font);
    return result;
  }
  result.font = font;
  result.file = file;
  // Metrics are read after fitting, since changing the size changes them.
  result.height = TTF_FontHeight(font);
  result.ascent = TTF_FontAscent(font);
  TTF_GlyphMetrics32(font, U'M', nullptr, nullptr, nullptr, nullptr, &result.advance);
  return result;
}

}  // namespace

std::string findMonospaceFontFile(std::string_view family) {
  if (!FcInit()) return "";
  // Built field by field: a face name is not parsed as a pattern of its own.
  FcPattern* pat = FcPatternCreate();
  if (!pat) return "";
  const std::string name(family);
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pat, FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  std::string file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to the match pattern, so it is copied before that pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (match) FcPatternDestroy(match);
  return file;
}

bool fitFontHeight(TTF_Font* font, int heightPx) {
  // Line height grows with the point size but not exactly in proportion.
  int size = std::max(heightPx, 4);
  for (int tries = 0; tries < 64 && size >= 2; ++tries) {
    if (TTF_SetFontSize(font, size) != 0) return false;
    const int h = TTF_FontHeight(font);
    if (h <= heightPx || size == 2) return h <= heightPx;
    // Jumps in proportion but always by at least one point, so the loop can't stall. With heightPx
    // 20, a size of 20 that measures 24 gives min(19, 400 / 24) = 16 for the next try.
    size = std::max(2, std::min(size - 1, size * heightPx / h));
  }
  return false;
}

ConsoleFont openConsoleFont(std::string_view family, int heightPx) {
  const std::string name = cp1252ToUtf8(family);
  for (const std::string& candidate :
       {name, std::string("DejaVu Sans Mono"), std::string("monospace")}) {
    ConsoleFont font = tryFile(findMonospaceFontFile(candidate), heightPx);
    if (font.font) return font;
  }
  return {};
}

}  // namespace celunova
