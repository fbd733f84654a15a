// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/braille_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "sound/sound_test_support.h"

namespace celunova {
namespace {

using testing::SoundRig;

// Runs the braille mode through the console's key input on a sound rig, checking the mode, the
// tones and the queued bytes. The tests feed key-down, text and key-up events as a window would,
// then drain the queue to see what was typed. Each rig is built before its BrailleTyping, so that
// the console and player are still there when the destructor unhooks it.
const Modifiers kCtrlAlt{true, false, true};

// A letter key pressed and let go in the window: its key down, its text, its key up.
void press(KeyInput& input, char letter) {
  // Clearing bit 0x20 turns the lower-case letter into its capital: f, 0x66, becomes F, 0x46.
  const char upper = static_cast<char>(letter & ~0x20);
  input.keyDown(Key::Letter, upper, {});
  input.character(static_cast<uint8_t>(letter), {});
  input.keyUp(Key::Letter, upper, {});
}

std::string queued(Console& console) {
  std::string out;
  // Reading empties the queue, so a second call returns only what came later.
  while (console.keyPressed())
    out += static_cast<char>(console.readKey());
  return out;
}

// The samples the device got since `from`, of one tone after the other.
size_t samplesSince(const SoundRig& rig, size_t from) {
  size_t n = 0;
  for (size_t i = from; i < rig.recording.blocks.size(); ++i)
    n += rig.recording.blocks[i].bytes.size();
  return n;
}

TEST(BrailleTyping, CtrlAltF11AndF12SwitchModesWithTones) {
  SoundRig rig;
  BrailleTyping braille(rig.console, rig.player);
  KeyInput& input = rig.console.keyInput();
  struct Step {
    Key key;
    int mode;
    std::vector<std::string> tones;
  } steps[] = {
      {Key::F11, 1, {"square 800 200", "square 1600 200"}},
      {Key::F11, 2, {"square 800 200", "square 400 200"}},
      {Key::F11, 1, {"square 800 200", "square 1600 200"}},  // past 2 is 1
      {Key::F12, 0, {"square 100 200"}},
      {Key::F12, 0, {}},  // already off: silent
  };
  // The steps share one rig, so each starts in the mode the one before left.
  for (const Step& s : steps) {
    const size_t before = rig.recording.blocks.size();
    input.keyDown(s.key, 0, kCtrlAlt);
    EXPECT_EQ(braille.mode(), s.mode);
    EXPECT_EQ(input.brailleMode(), s.mode);
    EXPECT_EQ(rig.lines(), s.tones);
    // 200 ms of 8-bit 11025 Hz samples per tone.
    EXPECT_EQ(samplesSince(rig, before), s.tones.size() * 2205);
  }
  // The mode keys must not leave bytes for whoever reads the keyboard.
  EXPECT_EQ(queued(rig.console), "");
}

TEST(BrailleTyping, ChordsTypeAndModeZeroGivesTheKeyboardBack) {
  SoundRig rig;
  BrailleTyping braille(rig.console, rig.player);
  KeyInput& input = rig.console.keyInput();
  braille.setBrailleMode(1);
  input.keyDown(Key::Letter, 'F', {});
  input.character('f', {});
  input.keyDown(Key::Letter, 'D', {});
  input.character('d', {});
  // With both keys still down the cell is open, and the text events must not type f and d
  // themselves.
  EXPECT_EQ(queued(rig.console), "");
  input.keyUp(Key::Letter, 'F', {});
  input.keyUp(Key::Letter, 'D', {});
  input.keyDown(Key::Space, 0, {});
  input.keyDown(Key::Letter, 'F', {});
  input.keyUp(Key::Letter, 'F', {});
  input.keyUp(Key::Space, 0, {});
  input.keyDown(Key::Down, 0, {});  // other keys keep working
  // The chord F+D gives b, space with F gives 1, and Down arrives as an extended key of two bytes,
  // 0 and 0x50. The explicit length keeps the zero byte from ending the string.
  EXPECT_EQ(queued(rig.console), std::string("b\x01\0\x50", 4));

  input.keyDown(Key::F12, 0, kCtrlAlt);
  press(input, 'f');
  press(input, 'x');
  EXPECT_EQ(queued(rig.console), "fx");
}

TEST(BrailleTyping, StartTakesTheSettingsMode) {
  struct Case {
    const char* modo;
    bool keyUps;
    BrailleStart result;
    int mode;
    std::vector<std::string> tones;
    std::string typed;  // f and d pressed one after the other
  } cases[] = {
      {"", true, BrailleStart::Started, 0, {}, "fd"},
      {"1", true, BrailleStart::Started, 1, {"square 800 200", "square 1600 200"}, "a,"},
      {"2", true, BrailleStart::Started, 2, {"square 800 200", "square 400 200"}, "a,"},
      {"3", true, BrailleStart::Started, 1, {"square 800 200", "square 1600 200"}, "a,"},
      {"1", false, BrailleStart::NeedsKeyUps, 0, {}, "fd"},
  };
  for (const Case& c : cases) {
    SoundRig rig(std::string("[BRAILLE]\nMODO=") + c.modo + "\n");
    // Set before start(), which asks the console whether it reports key releases.
    rig.backend.keyUps = c.keyUps;
    BrailleTyping braille(rig.console, rig.player);
    EXPECT_EQ(braille.start(), c.result) << c.modo;
    EXPECT_EQ(braille.mode(), c.mode) << c.modo;
    EXPECT_EQ(rig.lines(), c.tones) << c.modo;
    KeyInput& input = rig.console.keyInput();
    if (!c.keyUps) {
      // A terminal's Alt+F11 arrives as Ctrl+Alt+F11: still no braille mode.
      input.keyDown(Key::F11, 0, kCtrlAlt);
      EXPECT_EQ(braille.mode(), 0);
    }
    // Pressed one after the other, the keys make two cells in braille mode: dot 1 is a, dot 2 is a
    // comma.
    press(input, 'f');
    press(input, 'd');
    EXPECT_EQ(queued(rig.console), c.typed) << c.modo;
  }
}

}  // namespace
}  // namespace celunova
