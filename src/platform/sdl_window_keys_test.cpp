// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_window_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/test_braille_keyboard.h"
#include "sound/sound_test_support.h"
#include "widgets/braille_typing.h"

namespace celunova {
namespace {

// Builds the event SDL would deliver. It starts from zeros, so fields the translation might look
// at later have a known value.
SDL_KeyboardEvent keyEvent(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod, bool down) {
  SDL_KeyboardEvent e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.keysym.sym = sym;
  e.keysym.scancode = scancode;
  e.keysym.mod = mod;
  return e;
}

// Copying one byte less than the array holds keeps the last zero in place, so the text is
// terminated even when the input is too long.
SDL_TextInputEvent textEvent(const char* utf8) {
  SDL_TextInputEvent e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text, utf8, sizeof e.text - 1);
  return e;
}

// Takes out the bytes in the order they were queued and leaves the queue empty, so a second call
// shows only what came in between.
std::vector<int> drain(KeyQueue& queue) {
  std::vector<int> bytes;
  while (!queue.empty())
    bytes.push_back(queue.pop());
  return bytes;
}

// One key press and what must come of it. An empty byte list means the key-down itself queues
// nothing, which is also right for a key whose character comes from its text event.
struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  uint16_t mod;
  const char* text;  // the text event behind the key-down, or null
  std::vector<int> bytes;
  bool textTaken;  // the text event was consumed with the key
};

// Function and cursor keys give two bytes, a 0 and then a code: Ctrl+F5 is 0, 98 and Ctrl+F8,
// three keys on, is 0, 101. The last column is true only where a text event is present and Ctrl or
// Alt is held without the text being an AltGr character. So AltGr+q with "/" leaves its text
// alone, while AltGr+q with "q" takes it and gives the Alt code.
const KeyCase kKeyCases[] = {
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, nullptr, {0, 59}, false},
    {"Ctrl+F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_LCTRL, nullptr, {0, 98}, false},
    {"Ctrl+F8", SDLK_F8, SDL_SCANCODE_F8, KMOD_RCTRL, nullptr, {0, 101}, false},
    {"Shift+F3", SDLK_F3, SDL_SCANCODE_F3, KMOD_LSHIFT, nullptr, {0, 61}, false},
    {"F10 alone is a system key", SDLK_F10, SDL_SCANCODE_F10, 0, nullptr, {}, false},
    {"Ctrl+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LCTRL, nullptr, {0, 103}, false},
    {"Shift+Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_LSHIFT, nullptr, {0, 254}, false},
    {"Ctrl+Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_LCTRL, nullptr, {0, 255}, false},
    {"Ctrl+Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, nullptr, {0, 113}, false},
    {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, nullptr, {0, 81}, false},
    {"Ctrl+Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, nullptr, {0, 132}, false},
    {"keypad 7 without NumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, 0, nullptr, {0, 71}, false},
    {"keypad 7 with NumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, "7", {}, false},
    {"keypad point without NumLock",
     SDLK_KP_PERIOD,
     SDL_SCANCODE_KP_PERIOD,
     0,
     nullptr,
     {0, 83},
     false},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, nullptr, {13}, false},
    {"Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, nullptr, {10}, false},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, nullptr, {13}, false},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, nullptr, {8}, false},
    {"Ctrl+Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, nullptr, {127}, false},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, nullptr, {27}, false},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, nullptr, {9}, false},
    {"Ctrl+B", SDLK_b, SDL_SCANCODE_B, KMOD_LCTRL, nullptr, {2}, false},
    {"Ctrl+c typed as text on some layouts", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, "c", {3}, true},
    {"Ctrl+Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LALT, nullptr, {0, 30}, false},
    {"Ctrl+Alt+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LALT, nullptr, {0, 44}, false},
    {"Ctrl+Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL | KMOD_LALT, nullptr, {0, 120}, false},
    {"Ctrl+Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LCTRL | KMOD_LALT, nullptr, {0, 129}, false},
    {"Ctrl+Alt+Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL | KMOD_LALT, nullptr, {0, 113}, false},
    {"Alt+a alone types nothing", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, "a", {}, true},
    {"Alt+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT, nullptr, {0, 75}, false},
    {"Alt+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LALT, nullptr, {0, 77}, false},
    {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, nullptr, {}, false},
    {"AltGr+q typing a character", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, "/", {}, false},
    {"AltGr+q on a layout without one", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, "q", {0, 16}, true},
    {"AltGr+e without text", SDLK_e, SDL_SCANCODE_E, KMOD_MODE, nullptr, {0, 18}, false},
    {"AltGr+Left is Alt+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_RALT, nullptr, {0, 75}, false},
    {"plain letter leaves its text", SDLK_a, SDL_SCANCODE_A, 0, "a", {}, false},
    {"letter of another layout",
     SDLK_UNKNOWN,
     SDL_SCANCODE_S,
     KMOD_LCTRL | KMOD_LALT,
     nullptr,
     {0, 31},
     false},
};

TEST(SdlWindowKeys, KeyDownGivesTheKeyBytes) {
  for (const KeyCase& c : kKeyCases) {
    // A new queue and input for each case keep bytes and key state from leaking into the next one.
    KeyQueue queue;
    KeyInput input(queue);
    const SDL_KeyboardEvent key = keyEvent(c.sym, c.scancode, c.mod, true);
    // The event is built even when the case has no text, so that the pointer passed below refers
    // to an object that outlives the call. Whether there is text is told by the pointer alone.
    const SDL_TextInputEvent text = textEvent(c.text ? c.text : "");
    const SdlKeyResult result = translateKeyDown(key, c.text ? &text : nullptr, input);
    // None of these keys may ask for the program to end, not even the ones that queue no bytes.
    EXPECT_EQ(result.action, KeyAction::None) << c.name;
    EXPECT_EQ(drain(queue), c.bytes) << c.name;
    EXPECT_EQ(result.consumeText, c.textTaken) << c.name;
  }
}

TEST(SdlWindowKeys, CtrlBreakEndsTheProgram) {
  KeyQueue queue;
  KeyInput input(queue);
  const SdlKeyResult result =
      translateKeyDown(keyEvent(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL, true), nullptr, input);
  EXPECT_EQ(result.action, KeyAction::ExitProgram);
  // Pause without Ctrl maps to no key, so it must neither end the program nor queue anything.
  EXPECT_EQ(
      translateKeyDown(keyEvent(SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0, true), nullptr, input).action,
      KeyAction::None);
  // Ctrl+Break is reported through the action alone; no byte may be left behind for the program to
  // read.
  EXPECT_TRUE(queue.empty());
}

TEST(SdlWindowKeys, TextArrivesAsCp1252Bytes) {
  KeyQueue queue;
  KeyInput input(queue);
  translateText(textEvent("\xC3\xA7"), input);      // ç
  translateText(textEvent("\xC3\xA1"), input);      // á, from a dead key
  translateText(textEvent("\xE2\x82\xAC"), input);  // €
  translateText(textEvent("A"), input);
  // Seven UTF-8 bytes for the first three characters become three: the two-byte ç and á are E7 and
  // E1, and the three-byte € is 80. ASCII stays as it is.
  EXPECT_EQ(drain(queue), (std::vector<int>{0xE7, 0xE1, 0x80, 'A'}));
}

// The queue holds 64 bytes. What does not fit is dropped whole, so a reader never meets a 0
// without the code that belongs to it.
TEST(SdlWindowKeys, QueueOverflowRules) {
  KeyQueue queue;
  KeyInput input(queue);
  // Leaves exactly one free place, the only fill level where a one-byte key fits and a two-byte
  // key does not.
  for (int i = 0; i < 63; ++i)
    queue.push('x');
  translateKeyDown(keyEvent(SDLK_DOWN, SDL_SCANCODE_DOWN, 0, true), nullptr, input);
  EXPECT_EQ(queue.size(), 63);  // a pair no longer fits
  // A single byte still fits after the pair was refused, which shows that the refused key did not
  // take up half of the space.
  translateText(textEvent("y"), input);
  EXPECT_EQ(queue.size(), 64);
  // Now the queue is full, and single bytes are refused too, both from a key-down and from a text
  // event.
  translateKeyDown(keyEvent(SDLK_RETURN, SDL_SCANCODE_RETURN, 0, true), nullptr, input);
  translateText(textEvent("z"), input);
  EXPECT_EQ(queue.size(), 64);
}

// Buttons and wheel are expected as the bytes of keys: left is Enter (13), right is Esc (27), and
// the wheel gives the same pairs as Up and Down. Releasing a button gives nothing, so a click
// counts once.
TEST(SdlWindowKeys, MouseButtonsAndWheel) {
  struct Case {
    Uint32 type;
    Uint8 button;
    Sint32 wheel;
    std::vector<int> bytes;
  } cases[] = {
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, {13}},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, {27}},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, {0, 67}},
      {SDL_MOUSEWHEEL, 0, 1, {0, 72}},
      {SDL_MOUSEWHEEL, 0, -1, {0, 80}},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, {}},
  };
  for (const Case& c : cases) {
    KeyQueue queue;
    KeyInput input(queue);
    SDL_Event e{};
    e.type = c.type;
    // The button and wheel fields share memory in SDL's event union, so only those belonging to
    // the event's type may be written.
    if (c.type == SDL_MOUSEWHEEL) {
      e.wheel.y = c.wheel;
    } else {
      e.button.button = c.button;
    }
    // The return value is not looked at; the bytes tell whether the event was used.
    translateMouse(e, input);
    EXPECT_EQ(drain(queue), c.bytes) << c.type << " " << int(c.button) << " " << c.wheel;
  }
}

TEST(SdlWindowKeys, ClickThatActivatesTheWindowIsSwallowed) {
  KeyQueue queue;
  KeyInput input(queue);
  // Tells the input that a click brought the focus.
  input.focusGained(true);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  translateMouse(e, input);
  EXPECT_TRUE(queue.empty());
  // Only the first click is swallowed. The same event a second time must act as Enter.
  translateMouse(e, input);
  EXPECT_EQ(drain(queue), std::vector<int>{13});
}

TEST(SdlWindowKeys, BrailleKeyboardGetsDownAndUp) {
  KeyQueue queue;
  KeyInput input(queue);
  // Both the mode and the keyboard are set: with them, letter keys go to the braille keyboard
  // instead of the queue.
  input.setBrailleModeValue(1);
  RecordingBrailleKeyboard braille;
  input.setBrailleKeyboard(&braille);
  const SDL_TextInputEvent f = textEvent("f");
  // The text event is passed along as the window would do it. With no Ctrl or Alt held it is not
  // consumed, which is why it is translated separately next.
  translateKeyDown(keyEvent(SDLK_f, SDL_SCANCODE_F, 0, true), &f, input);
  translateText(f, input);  // the letter's text is a braille key, not a character
  translateKeyUp(keyEvent(SDLK_f, SDL_SCANCODE_F, 0, false), input);
  // X was never pressed here. Its release is passed on all the same, so the braille keyboard has
  // to cope with an up that has no down.
  translateKeyUp(keyEvent(SDLK_x, SDL_SCANCODE_X, 0, false), input);
  std::vector<std::string> seen;
  for (const auto& press : braille.presses)
    seen.push_back(std::string(press.down ? "down " : "up ") + press.symbol);
  // The symbols are the capitals that the key mapping gives, although the events carried a small
  // "f".
  EXPECT_EQ(seen, (std::vector<std::string>{"down F", "up F", "up X"}));
  EXPECT_TRUE(queue.empty());
}

// The window's key events through the real braille keyboard, mode switches
// included; the console's queue is what the program would read.
TEST(SdlWindowKeys, BrailleChordsTypeThroughTheWindowsEvents) {
  testing::SoundRig rig;
  BrailleTyping braille(rig.console, rig.player);
  KeyInput& input = rig.console.keyInput();
  // Plays one press as the window does: the key-down is judged with its text, and the text follows
  // on its own only when no modifier is held. An empty string stands for a key without a text
  // event.
  const auto down = [&](SDL_Keycode sym, SDL_Scancode code, const char* text, uint16_t mod = 0) {
    const SDL_TextInputEvent t = textEvent(text);
    translateKeyDown(keyEvent(sym, code, mod, true), text[0] ? &t : nullptr, input);
    if (text[0] && !mod) translateText(t, input);
  };
  const auto up = [&](SDL_Keycode sym, SDL_Scancode code, uint16_t mod = 0) {
    translateKeyUp(keyEvent(sym, code, mod, false), input);
  };
  // Reads through the console, as the program would, until no key is waiting.
  const auto read = [&] {
    std::vector<int> bytes;
    while (rig.console.keyPressed())
      bytes.push_back(rig.console.readKey());
    return bytes;
  };
  // Ctrl+Alt+F11 switches braille typing on. The key is released as well, so that it is not still
  // held when the first chord starts.
  down(SDLK_F11, SDL_SCANCODE_F11, "", KMOD_LCTRL | KMOD_LALT);
  up(SDLK_F11, SDL_SCANCODE_F11, KMOD_LCTRL | KMOD_LALT);
  EXPECT_EQ(braille.mode(), 1);
  // F and D are held together and make one chord. It is typed only when the last of its keys comes
  // up, so releasing F alone gives nothing yet.
  down(SDLK_f, SDL_SCANCODE_F, "f");
  down(SDLK_d, SDL_SCANCODE_D, "d");
  up(SDLK_f, SDL_SCANCODE_F);
  EXPECT_EQ(read(), std::vector<int>{});  // D still held
  up(SDLK_d, SDL_SCANCODE_D);
  // Space held together with F is a command, not a letter: it gives the byte 1. It must not type a
  // space or an "f" along the way.
  down(SDLK_SPACE, SDL_SCANCODE_SPACE, " ");
  down(SDLK_f, SDL_SCANCODE_F, "f");
  up(SDLK_f, SDL_SCANCODE_F);
  up(SDLK_SPACE, SDL_SCANCODE_SPACE);
  // The 'b' from the F and D chord was left unread, so both results come out here in the order
  // they were typed.
  EXPECT_EQ(read(), (std::vector<int>{'b', 1}));
  // Ctrl+Alt+F12 switches back to mode 0.
  down(SDLK_F12, SDL_SCANCODE_F12, "", KMOD_LCTRL | KMOD_LALT);
  EXPECT_EQ(braille.mode(), 0);
  down(SDLK_f, SDL_SCANCODE_F, "f");
  up(SDLK_f, SDL_SCANCODE_F);
  // With braille off, the same key types its own letter again, once and from its text event.
  EXPECT_EQ(read(), std::vector<int>{'f'});
}

}  // namespace
}  // namespace celunova
