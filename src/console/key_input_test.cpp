// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/key_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/test_braille_keyboard.h"

namespace celunova {
namespace {

// Checks KeyInput and KeyQueue directly, without a console or backend. Each test feeds events to
// an input bound to its own queue, then empties the queue with drain and compares the bytes in
// order, or looks at the queue's size where overflow is the point. Braille tests connect a
// recording keyboard and check both what it received and what was kept out of the queue.
std::vector<int> drain(KeyQueue& q) {
  std::vector<int> bytes;
  while (!q.empty())
    bytes.push_back(q.pop());
  return bytes;
}

// The fields are ctrl, shift, alt, in that order.
constexpr Modifiers kCtrl{true, false, false};
constexpr Modifiers kShift{false, true, false};
constexpr Modifiers kCtrlAlt{true, false, true};

// An empty list means that the key down gives no byte: letters come by the character event
// instead. Delete gives 83 with Ctrl as well, Shift leaves F5 at its plain code, and Ctrl+Alt+F9
// counts as Ctrl+F9.
TEST(KeyInput, KeyDownCodes) {
  struct Case {
    Key key;
    char symbol;
    Modifiers mods;
    std::vector<int> bytes;
  } cases[] = {
      {Key::F1, 0, {}, {0, 59}},
      {Key::F8, 0, kCtrl, {0, 101}},
      {Key::F12, 0, kCtrl, {0, 105}},
      {Key::Up, 0, kCtrl, {0, 113}},
      {Key::PageUp, 0, kCtrl, {0, 132}},
      {Key::Insert, 0, kShift, {0, 254}},
      {Key::Insert, 0, kCtrl, {0, 255}},
      {Key::Delete, 0, kCtrl, {0, 83}},
      {Key::F5, 0, kShift, {0, 63}},
      {Key::Letter, 'A', kCtrlAlt, {0, 30}},
      {Key::Letter, 'Z', kCtrlAlt, {0, 44}},
      {Key::Digit, '0', kCtrlAlt, {0, 129}},
      {Key::Digit, '1', kCtrlAlt, {0, 120}},
      {Key::F9, 0, kCtrlAlt, {0, 102}},
      {Key::Letter, 'A', {}, {}},
      {Key::Letter, 'A', kCtrl, {}},
      {Key::Other, 0, {}, {}},
  };
  for (const Case& c : cases) {
    // A new queue for each case, so that bytes of a failed one do not spill into the next.
    KeyQueue q;
    KeyInput input(q);
    input.keyDown(c.key, c.symbol, c.mods);
    EXPECT_EQ(drain(q), c.bytes) << static_cast<int>(c.key) << " " << c.symbol;
  }
}

// Ctrl turns Backspace from 8 to 127 and Enter from 13 to 10; Ctrl+B is already the byte 2 and
// stays so.
TEST(KeyInput, CharactersWithCtrl) {
  KeyQueue q;
  KeyInput input(q);
  input.character(8, kCtrl);
  input.character(13, kCtrl);
  input.character(8, {});
  input.character(13, {});
  input.character(2, kCtrl);
  EXPECT_EQ(drain(q), (std::vector<int>{127, 10, 8, 13, 2}));
}

TEST(KeyInput, AltLeftAndRightComeAsSystemKeys) {
  KeyQueue q;
  KeyInput input(q);
  input.systemKey(Key::Left, {false, false, true});
  input.systemKey(Key::Right, {false, false, true});
  // Alt+F4 must leave no bytes, although F4 has a code of its own.
  input.systemKey(Key::F4, {false, false, true});
  EXPECT_EQ(drain(q), (std::vector<int>{0, 75, 0, 77}));
}

TEST(KeyQueue, AByteGivenBackIsReadFirstAndAFullQueueRefusesIt) {
  KeyQueue q;
  ASSERT_TRUE(q.push('a'));
  ASSERT_TRUE(q.pushFront('z'));  // the head wraps to the end of the ring
  EXPECT_EQ(q.pop(), 'z');
  EXPECT_EQ(q.pop(), 'a');
  // The head now stands at index 1, so these 64 bytes wrap and the last lands at index 0.
  for (int i = 0; i < KeyQueue::kCapacity; ++i)
    q.push(static_cast<uint8_t>(i));
  EXPECT_FALSE(q.pushFront('z'));
  // The oldest byte is still 0, so the refused one has overwritten nothing.
  EXPECT_EQ(q.pop(), 0);
}

TEST(KeyInput, FullQueueRules) {
  KeyQueue q;
  KeyInput input(q);
  // Leaves a single free place: too little for the two bytes of Down, enough for 'y', and then
  // none for 'z'.
  for (int i = 0; i < 63; ++i)
    input.character('x', {});
  input.keyDown(Key::Down, 0, {});
  EXPECT_EQ(q.size(), 63);
  input.character('y', {});
  EXPECT_EQ(q.size(), 64);
  input.character('z', {});
  EXPECT_EQ(q.size(), 64);
  // Two reads bring the size to 62, where a pair fits exactly.
  q.pop();
  q.pop();
  input.keyDown(Key::Letter, 'B', kCtrlAlt);
  EXPECT_EQ(q.size(), 64);
}

TEST(KeyInput, MouseAndTheSwallowedClick) {
  KeyQueue q;
  KeyInput input(q);
  input.mouse(MouseButton::WheelAway);
  input.mouse(MouseButton::WheelToward);
  input.mouse(MouseButton::Middle);
  input.mouse(MouseButton::Right);
  // The button is held as the focus arrives, so the first Left is swallowed and the second gives
  // Enter.
  input.focusGained(true);
  input.mouse(MouseButton::Left);
  input.mouse(MouseButton::Left);
  input.focusGained(true);
  // Losing the focus cancels the pending swallow, so the Left after it gives the last 13.
  input.focusLost();
  input.mouse(MouseButton::Left);
  EXPECT_EQ(drain(q), (std::vector<int>{0, 72, 0, 80, 0, 67, 27, 13, 13}));
}

TEST(KeyInput, BrailleModeTakesLettersAndDotKeys) {
  KeyQueue q;
  KeyInput input(q);
  RecordingBrailleKeyboard braille;
  input.setBrailleKeyboard(&braille);
  input.setBrailleModeValue(1);
  input.keyDown(Key::Letter, 'F', {});
  input.character('f', {});
  // Q is no dot key, yet as a letter it is dropped in braille mode too; the digit after it passes.
  input.character('q', {});
  input.character('1', {});
  // With Ctrl the F reaches neither the braille keyboard nor the queue, so a single dot press is
  // recorded.
  input.keyDown(Key::Letter, 'F', kCtrl);
  EXPECT_EQ(drain(q), (std::vector<int>{'1'}));
  std::vector<char> dots;
  for (const auto& press : braille.presses)
    if (press.down) dots.push_back(press.symbol);
  EXPECT_EQ(dots, (std::vector<char>{'F'}));
}

TEST(KeyInput, CtrlAltF11AndF12AskTheBrailleKeyboardForAMode) {
  KeyQueue q;
  KeyInput input(q);
  const Modifiers ctrlAlt{true, false, true};
  input.keyDown(Key::F11, 0, ctrlAlt);  // nothing connected: no code either
  RecordingBrailleKeyboard braille;
  input.setBrailleKeyboard(&braille);
  // From mode 2, F11 asks for 3 and F12 for 0; the expected list holds nothing from the F11
  // pressed before the keyboard was connected.
  input.setBrailleModeValue(2);
  input.keyDown(Key::F11, 0, ctrlAlt);
  input.keyDown(Key::F12, 0, ctrlAlt);
  EXPECT_EQ(braille.modeRequests, (std::vector<int>{3, 0}));
  EXPECT_TRUE(drain(q).empty());
}

TEST(KeyInput, CtrlBreakEndsTheProgram) {
  KeyQueue q;
  KeyInput input(q);
  EXPECT_EQ(input.keyDown(Key::Cancel, 0, kCtrl), KeyAction::ExitProgram);
}

}  // namespace
}  // namespace celunova
