// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/video_settings.h"

#include "settings/settings.h"

namespace celunova {

// Holds the palette and turns the settings into a VideoSettings that is usable whatever they
// contain. readVideoSettings starts from the struct's defaults and overwrites them value by value,
// masking numbers to their range or keeping the default. applyColourTable does the same for the
// colour map, whose entries VideoSettings::colour later looks up in the palette.
const std::array<Rgb, 16> kPalette = {{{0, 0, 0},
                                       {0, 0, 255},
                                       {0, 255, 0},
                                       {0, 255, 255},
                                       {255, 0, 0},
                                       {142, 0, 142},
                                       {68, 34, 34},
                                       {192, 192, 192},
                                       {40, 40, 40},
                                       {128, 128, 255},
                                       {128, 255, 128},
                                       {128, 255, 255},
                                       {255, 128, 128},
                                       {255, 128, 255},
                                       {255, 255, 0},
                                       {255, 255, 255}}};

void applyColourTable(const std::string& value, std::array<uint8_t, 16>& map) {
  size_t start = 0;
  // Entries not reached keep what the map held: "15,14" changes 0 and 1 and leaves 2 to 15. After
  // the last element start is size + 1, which ends the loop.
  for (size_t entry = 0; entry < map.size() && start <= value.size(); ++entry) {
    size_t comma = value.find(',', start);
    if (comma == std::string::npos) comma = value.size();
    const int n = settingNumber(std::string_view(value).substr(start, comma - start), -1);
    // Numbers from 16 to 255 are stored as they are; colour() shows them as black.
    if (n < 0 || n > 255) return;
    map[entry] = static_cast<uint8_t>(n);
    start = comma + 1;
  }
}

VideoSettings readVideoSettings(Settings& settings) {
  VideoSettings video;
  const auto read = [&](const char* key) { return settings.readSetting("VIDEO", key); };
  applyColourTable(read("TABCORES"), video.colourMap);
  video.fixedColours = settingIsYes(read("CORESFIXAS"));
  const std::string legacyCursor = read("CURSORLEGADO");
  // A missing or empty value counts as yes; just a first letter N or n turns the underline off.
  video.underlineCaret = legacyCursor.empty() || (legacyCursor[0] != 'N' && legacyCursor[0] != 'n');
  video.slowScroll = settingIsYes(read("LENTO"));
  const std::string back = read("CORFUNDO");
  video.startBackground = static_cast<uint8_t>(settingNumber(back, 0) & 15);
  // A CORLETRA that is present but not a number gives grey, as the suite always did.
  const bool forePresent = settings.settingPresent("VIDEO", "CORLETRA");
  // Absent gives 15 (white), present without a number gives 7, so the two cases cannot share one
  // fallback.
  const int fore = forePresent ? settingNumber(read("CORLETRA"), 7) : 15;
  video.startForeground = static_cast<uint8_t>(fore & 15);
  if (const std::string face = read("FONTE"); !face.empty()) video.fontFace = face.substr(0, 80);
  if (const int w = settingNumber(read("LARGURALETRA"), 0); w > 0) video.fontWidth = w;
  if (const int h = settingNumber(read("ALTURALETRA"), 0); h > 0) video.fontHeight = h;
  const std::string corner = read("CANTOTELA");
  // The second character alone decides: "SS" turns maximized off, while "SIM", "NAO" and "S" leave
  // it on.
  video.maximized = !(corner.size() >= 2 && (corner[1] == 'S' || corner[1] == 's'));
  const std::string mode = settings.readSetting("BRAILLE", "MODO");
  // The low two bits of the digit's character code equal the digit modulo 4: '2' is 50 and gives
  // 2, '7' is 55 and gives 3.
  video.brailleMode = (mode.empty() ? '0' : static_cast<unsigned char>(mode[0])) & 3;
  return video;
}

}  // namespace celunova
