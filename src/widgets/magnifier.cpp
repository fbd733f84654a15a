// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/magnifier.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "settings/settings.h"

namespace celunova {
namespace {

// A missing key gives `missing`, anything but a number in [0, high] gives `invalid`.
int readBounded(Settings& settings, const char* key, int high, int missing, int invalid) {
  if (!settings.settingPresent("BAIXAVISAO", key)) return missing;
  // The fallback of -1 lies below the range, so text that is no number ends up as `invalid`.
  const int n = settingNumber(settings.readSetting("BAIXAVISAO", key), -1);
  return n >= 0 && n <= high ? n : invalid;
}

uint8_t colourIndex(int c) {
  // Keeps the low four bits, so 20 becomes 4. Values from the settings are already within 0 to 15;
  // those given to setMagnifierColours may not be.
  return static_cast<uint8_t>(c & 15);
}

}  // namespace

MagnifierSettings readMagnifierSettings(Settings& settings) {
  MagnifierSettings s;
  // Without the key the magnifier is off, but a key with an unusable value gives factor 3.
  s.factor = readBounded(settings, "AMPLIACAO", 10, 0, 3);
  s.foreground = colourIndex(readBounded(settings, "CORLETRA", 15, 14, 14));
  s.background = colourIndex(readBounded(settings, "CORFUNDO", 15, 6, 6));
  s.cursor = colourIndex(readBounded(settings, "CORCURSOR", 15, 3, 3));
  return s;
}

void Magnifier::start(Settings& settings) {
  const MagnifierSettings s = readMagnifierSettings(settings);
  // Set even when the factor is 0, so a later createMagnifierFont finds the colours ready.
  setMagnifierColours(s.foreground, s.background, s.cursor);
  if (s.factor == 0) return;
  console_.video();  // the window must exist before anything is drawn over it
  createMagnifierFont(1, s.factor);
}

void Magnifier::createMagnifierFont(int row, int factor) {
  if (factor <= 0) {
    factor_ = 0;
    return;
  }
  magRow_ = row;
  factor_ = std::min(factor, 10);
  // Scrolling starts afresh, as the new factor changes how many characters fit.
  start_ = 1;
}

void Magnifier::closeMagnifier() {
  console_.repaintWindow();
  factor_ = 0;
}

void Magnifier::setMagnifierColours(int foreground, int background, int cursor) {
  foreground_ = colourIndex(foreground);
  background_ = colourIndex(background);
  cursor_ = colourIndex(cursor);
}

// Scrolls just enough to keep the character before the cursor in view. At factor 4, 20 characters
// fit: p 30 moves start_ to 10, showing positions 10 to 29, and p 15 after that moves nothing.
MagnifiedLine Magnifier::layout(std::string_view text, int p) {
  const int n = kScreenColumns / std::max(factor_, 1);
  p = std::max(p, 1);
  if (p - 1 < start_) start_ = p - 1;
  if (start_ < 1) start_ = 1;
  if (p > start_ + n) start_ = p - n;

  // substr throws when it starts past the end, which a scroll left from a longer text could cause.
  const size_t from = std::min(static_cast<size_t>(start_ - 1), text.size());
  const std::string_view shown = text.substr(from, static_cast<size_t>(n));
  // The cursor's place within the view, so the character before it has index k - 2. With start_ 11
  // and p 15, k is 5: three characters go before and position 14 is coloured.
  const int k = p - start_ + 1;

  MagnifiedLine line;
  line.row = magRow_;
  line.factor = std::max(factor_, 1);
  line.foreground = foreground_;
  line.background = background_;
  line.cursor = cursor_;
  if (k > 2) line.before = std::string(shown.substr(0, static_cast<size_t>(k - 2)));
  if (k > 1 && static_cast<size_t>(k - 2) < shown.size()) {
    line.atCursor = std::string(1, shown[static_cast<size_t>(k - 2)]);
  }
  const size_t afterFrom = std::min(static_cast<size_t>(k - 1), shown.size());
  line.after = std::string(shown.substr(afterFrom));
  // Padding with blanks covers what a longer line left on screen.
  line.after.resize(static_cast<size_t>(n), ' ');
  return line;
}

void Magnifier::showInMagnifier(std::string_view text, int p) {
  if (factor_ == 0) return;
  console_.drawMagnified(layout(text, p));
}

}  // namespace celunova
