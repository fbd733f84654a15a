// SPDX-License-Identifier: GPL-3.0-or-later
// The low-vision magnifier: the line being worked on drawn in large letters
// over the top rows of the console window, the character before the cursor in
// its own colour, scrolled sideways so the cursor stays in view. This module
// keeps the factor, the row, the colours and the horizontal scroll; the
// console's backend does the drawing. One Magnifier serves the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console_backend.h"

namespace celunova {

class Console;
class Settings;

// The [BAIXAVISAO] settings.
struct MagnifierSettings {
  int factor = 0;  // AMPLIACAO: 0 off, 1..10
  uint8_t foreground = 14, background = 6, cursor = 3;
};

MagnifierSettings readMagnifierSettings(Settings& settings);

class Magnifier {
 public:
  explicit Magnifier(Console& console) : console_(console) {}

  // Start-up: takes the colours and, with a factor, opens the console and
  // switches the magnifier on at row 1.
  void start(Settings& settings);

  // Factor 0 switches the magnifier off.
  void createMagnifierFont(int row, int factor);
  void closeMagnifier();
  int magnification() const { return factor_; }
  void setMagnifierColours(int foreground, int background, int cursor);

  // `p` is the 1-based cursor position in `text`. Nothing when off.
  void showInMagnifier(std::string_view text, int p);
  // The line showInMagnifier draws; moves the horizontal scroll as it does.
  MagnifiedLine layout(std::string_view text, int p);

 private:
  Console& console_;
  int factor_ = 0;
  int magRow_ = 1;
  int start_ = 1;
  uint8_t foreground_ = 14, background_ = 6, cursor_ = 3;
};

}  // namespace celunova
