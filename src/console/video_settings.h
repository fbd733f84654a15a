// SPDX-License-Identifier: GPL-3.0-or-later
// The [VIDEO] and [BRAILLE] settings the console reads once, when its window
// (or terminal screen) is first needed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace celunova {

class Settings;

struct Rgb {
  uint8_t r, g, b;
};

// The 16-colour text palette, by palette entry.
extern const std::array<Rgb, 16> kPalette;

struct VideoSettings {
  std::array<uint8_t, 16> colourMap{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  bool fixedColours = false;
  bool underlineCaret = true;  // CURSORLEGADO other than N
  bool slowScroll = false;     // LENTO
  uint8_t startBackground = 0;
  uint8_t startForeground = 15;
  std::string fontFace = "Lucida Console";
  std::optional<int> fontWidth;   // LARGURALETRA; missing: from the work area
  std::optional<int> fontHeight;  // ALTURALETRA
  bool maximized = true;          // CANTOTELA
  int brailleMode = 0;            // BRAILLE / MODO

  uint8_t startAttribute() const {
    return static_cast<uint8_t>(((startBackground * 16) | (startForeground & 15)) & 0xFF);
  }
  // The colour of a colour index through the map; entries above 15 are black.
  Rgb colour(uint8_t index) const {
    const uint8_t entry = colourMap[index & 15];
    return entry > 15 ? Rgb{0, 0, 0} : kPalette[entry];
  }
};

VideoSettings readVideoSettings(Settings& settings);

// TABCORES: up to 16 decimal numbers separated by commas; the first element
// that is not a plain number ends the list.
void applyColourTable(const std::string& value, std::array<uint8_t, 16>& map);

}  // namespace celunova
