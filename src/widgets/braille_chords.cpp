// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/braille_chords.h"

#include "console/braille_keyboard.h"
#include "text/char_classes.h"
#include "widgets/braille_table.h"

namespace celunova {
namespace {

// Gathers dot keys into a cell and turns the finished cell into a key byte. keyDown adds to both
// chord_ and pressed_, while keyUp takes bits out of pressed_ only, so that chord_ still holds the
// whole cell when pressed_ reaches zero. completeCell then looks the cell up and, in mode 2,
// passes the character through applySigns.
constexpr uint8_t kSpaceBit = 64;

}  // namespace

void BrailleChords::clear() {
  chord_ = pressed_ = 0;
  clearSigns();
}

void BrailleChords::clearSigns() {
  capital_ = capitalLock_ = numberMode_ = false;
}

void BrailleChords::keyDown(Key key, char symbol) {
  const uint8_t bit = brailleDotBit(key, symbol);
  chord_ |= bit;
  pressed_ |= bit;
}

std::optional<uint8_t> BrailleChords::keyUp(Key key, char symbol, Modifiers mods) {
  // A release with Ctrl, or of another key, cancels pending signs and completes nothing.
  if (mods.ctrl || (key != Key::Space && key != Key::Letter)) {
    clearSigns();
    return std::nullopt;
  }
  pressed_ &= static_cast<uint8_t>(~brailleDotBit(key, symbol));
  if (pressed_ != 0) return std::nullopt;
  const std::optional<uint8_t> byte = completeCell();
  chord_ = 0;
  return byte;
}

std::optional<uint8_t> BrailleChords::completeCell() {
  const auto dots = static_cast<uint8_t>(chord_ & ~kSpaceBit);
  if ((chord_ & kSpaceBit) == 0) {
    const char c = brailleCharacter(dots);
    if (mode_ == 2) return applySigns(c);
    return static_cast<uint8_t>(c);
  }
  clearSigns();
  if (dots == 0) return static_cast<uint8_t>(' ');
  // Space with dots is Ctrl with the letter: space + dot 1 gives 1, as Ctrl+A.
  return static_cast<uint8_t>(static_cast<uint8_t>(brailleCharacter(dots)) & 31);
}

std::optional<uint8_t> BrailleChords::applySigns(char c) {
  if (c == '\'') c = '.';
  if (c == '\xFB') c = '@';  // û
  if (numberMode_) {
    // For b this is '1' + 1, which gives '2'.
    if (c >= 'a' && c <= 'i') c = static_cast<char>('1' + (c - 'a'));
    if (c == 'j') c = '0';
    if (c == '~') numberMode_ = false;
  }
  // Digits are settled before this, so a capital sign, a number sign and dot 1 still give 1.
  if ((capital_ || capitalLock_) && isAsciiLower(static_cast<uint8_t>(c))) c = upperAscii(c);
  if (c == kBrailleNumberSign) {
    numberMode_ = true;
    return std::nullopt;
  }
  if (c == kBrailleCapitalSign) {
    // The second sign in a row finds capital_ set and locks. The next character clears capital_
    // only, so the lock lasts until clearSigns.
    if (capital_) capitalLock_ = true;
    capital_ = true;
    return std::nullopt;
  }
  capital_ = false;
  return static_cast<uint8_t>(c);
}

}  // namespace celunova
