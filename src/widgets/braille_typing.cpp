// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/braille_typing.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "sound/signal_waves.h"
#include "sound/sound_player.h"

namespace celunova {
namespace {

// Passes dot keys from the console's key input to the chord decoder and pushes the resulting bytes
// into the console's key queue. The constructor registers this object and the destructor removes
// it, so the console must outlive it. setBrailleMode writes the mode to this object, the decoder
// and the key input, which have to agree.
constexpr int kToneMs = 200;

}  // namespace

BrailleTyping::BrailleTyping(Console& console, SoundPlayer& player)
    : console_(console), player_(player) {
  console_.keyInput().setBrailleKeyboard(this);
}

BrailleTyping::~BrailleTyping() {
  console_.keyInput().setBrailleKeyboard(nullptr);
}

BrailleStart BrailleTyping::start() {
  const int mode = console_.video().brailleMode;
  if (mode != 0 && !console_.reportsKeyUps()) {
    mode_ = 0;
    console_.keyInput().setBrailleModeValue(0);
    return BrailleStart::NeedsKeyUps;
  }
  setBrailleMode(mode);
  return BrailleStart::Started;
}

void BrailleTyping::setBrailleMode(int mode) {
  if (mode > 2) mode = 1;
  if (mode < 0) mode = 0;
  // The tones of both steps go out as one sound, so that nothing waits here.
  std::vector<uint8_t> samples;
  const auto add = [&](int hz) {
    const std::vector<uint8_t> piece = makeSquareSamples(hz, kToneMs);
    samples.insert(samples.end(), piece.begin(), piece.end());
    console_.transcript().line("square", std::to_string(hz) + " " + std::to_string(kToneMs));
  };
  if (mode == 0) {
    // Switching off drops held dots and signs, so that none leaks into the next time the mode is
    // on; a change between 1 and 2 keeps them.
    chords_.clear();
    if (mode_ != 0) add(100);
  } else {
    add(800);
    add(mode == 1 ? 1600 : 400);
  }
  if (!samples.empty()) player_.playAtOnce(samples, WaveFormat{});
  mode_ = mode;
  chords_.setMode(mode);
  console_.keyInput().setBrailleModeValue(mode);
}

void BrailleTyping::brailleModeRequest(int mode) {
  // Without key releases a cell would never complete, so the request is dropped.
  if (!console_.reportsKeyUps()) return;
  setBrailleMode(mode);
}

void BrailleTyping::brailleKey(Key key, char symbol, bool down, Modifiers mods) {
  if (down) {
    chords_.keyDown(key, symbol);
    return;
  }
  if (const std::optional<uint8_t> byte = chords_.keyUp(key, symbol, mods)) {
    console_.pushKey(*byte);
  }
}

}  // namespace celunova
