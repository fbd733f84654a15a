// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_window_keys.h"

#include <cstring>
#include <string>

#include "console/key_codes.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// What a key press means to KeyInput. The symbol is an upper-case letter, a digit or a space, and
// 0 for keys without one; the defaults stand for a key that matched nothing.
struct MappedKey {
  Key key = Key::Other;
  char symbol = 0;
};

// Each mask covers the left and the right key. KMOD_MODE counts as Alt because some layouts report
// AltGr that way.
Modifiers modifiersOf(uint16_t mod) {
  Modifiers m;
  m.ctrl = (mod & KMOD_CTRL) != 0;
  m.shift = (mod & KMOD_SHIFT) != 0;
  m.alt = (mod & (KMOD_ALT | KMOD_MODE)) != 0;
  return m;
}

// Tells AltGr from the left Alt, which modifiersOf() no longer can.
bool rightAltHeld(uint16_t mod) {
  return (mod & (KMOD_RALT | KMOD_MODE)) != 0;
}

// With NumLock off the keypad keys come without text and act as the cursor keys.
Key keypadKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_0:
      return Key::Insert;
    case SDLK_KP_PERIOD:
      return Key::Delete;
    case SDLK_KP_1:
      return Key::End;
    case SDLK_KP_2:
      return Key::Down;
    case SDLK_KP_3:
      return Key::PageDown;
    case SDLK_KP_4:
      return Key::Left;
    case SDLK_KP_6:
      return Key::Right;
    case SDLK_KP_7:
      return Key::Home;
    case SDLK_KP_8:
      return Key::Up;
    case SDLK_KP_9:
      return Key::PageUp;
    default:
      return Key::Other;
  }
}

Key namedKey(SDL_Keycode sym) {
  // Works because F1 to F12 are consecutive in SDL and expected to be so in Key: F5 is Key::F1 +
  // 4.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
  }
  switch (sym) {
    case SDLK_INSERT:
      return Key::Insert;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_CANCEL:
      return Key::Cancel;
    case SDLK_SPACE:
      return Key::Space;
    default:
      return Key::Other;
  }
}

// A key-down with a text event after it is a character key: the keypad gives digits.
enum class TextFollows : bool { No, Yes };

// The order of the tests decides. Named keys come first, then the keypad, then the layout's letter
// or digit, and the physical position only when the layout gave neither.
MappedKey mapKey(const SDL_Keysym& ks, Modifiers mods, TextFollows text) {
  // Ctrl+Pause is Ctrl+Break. Pause without Ctrl falls through to Key::Other.
  if (ks.scancode == SDL_SCANCODE_PAUSE && mods.ctrl) return {Key::Cancel, 0};
  if (const Key k = namedKey(ks.sym); k != Key::Other) return {k, k == Key::Space ? ' ' : '\0'};
  // With NumLock on, keypad 7 has the text "7" behind it; it must not become Home as well.
  if (text == TextFollows::No) {
    if (const Key k = keypadKey(ks.sym); k != Key::Other) return {k, 0};
  }
  // The layout's letter when it has one (the Alt table follows the letter printed on the key).
  if (ks.sym >= 'a' && ks.sym <= 'z') return {Key::Letter, static_cast<char>(ks.sym - 32)};
  if (ks.sym >= '0' && ks.sym <= '9') return {Key::Digit, static_cast<char>(ks.sym)};
  // For layouts whose keys give no Latin letter: the key where a US keyboard has S is 18 places
  // after A and maps to 'S'.
  if (ks.scancode >= SDL_SCANCODE_A && ks.scancode <= SDL_SCANCODE_Z) {
    return {Key::Letter, static_cast<char>('A' + (ks.scancode - SDL_SCANCODE_A))};
  }
  // SDL numbers the digit row 1 to 9 and then 0, so 0 cannot be reached by this offset and is
  // handled after it.
  if (ks.scancode >= SDL_SCANCODE_1 && ks.scancode <= SDL_SCANCODE_9) {
    return {Key::Digit, static_cast<char>('1' + (ks.scancode - SDL_SCANCODE_1))};
  }
  if (ks.scancode == SDL_SCANCODE_0) return {Key::Digit, '0'};
  return {};
}

// The characters SDL gives no text event for; -1 when the key has none.
int controlCharacter(const SDL_Keysym& ks, const MappedKey& mapped, Modifiers mods) {
  switch (ks.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return key::kEnter;
    case SDLK_ESCAPE:
      return key::kEsc;
    case SDLK_BACKSPACE:
      return key::kBackspace;
    case SDLK_TAB:
      // Ctrl+Tab produces no character.
      return mods.ctrl ? -1 : key::kTab;
    default:
      break;
  }
  // Letters map by their place in the alphabet: Ctrl+B is kCtrlA + 1. The symbol is upper-case
  // here, hence the 'A'.
  if (mods.ctrl && mapped.key == Key::Letter) return key::kCtrlA + (mapped.symbol - 'A');
  return -1;
}

// Alt+a types "a" as well; AltGr+q types "/" on layouts with a third level.
bool textIsTheKeysOwn(const SDL_TextInputEvent& text, const SDL_Keysym& ks) {
  // Counts bytes, so a character outside ASCII, two or more bytes in UTF-8, is not the key's own.
  if (std::strlen(text.text) != 1) return false;
  const char c = text.text[0];
  if (c == ks.sym) return true;
  // Shift or Caps Lock gives the capital, which is 32 below the key's code: 'Q' is 81 and 'q' is
  // 113.
  return ks.sym >= 'a' && ks.sym <= 'z' && c == ks.sym - 32;
}

}  // namespace

// Sorts the key into one of three routes: Alt without Ctrl, F10 alone, and the rest. The action
// tells the caller what KeyInput decided, and consumeText whether the text event must be skipped.
SdlKeyResult translateKeyDown(const SDL_KeyboardEvent& key, const SDL_TextInputEvent* text,
                              KeyInput& input) {
  const SDL_Keysym& ks = key.keysym;
  const Modifiers mods = modifiersOf(ks.mod);
  // With Ctrl held too, the press is handled as an ordinary Ctrl+Alt key.
  const bool altGr = rightAltHeld(ks.mod) && !mods.ctrl;
  SdlKeyResult result;
  // consumeText stays false, so the character is still there for translateText() and the key
  // itself does nothing.
  if (text && altGr && !textIsTheKeysOwn(*text, ks)) return result;  // an AltGr character

  const MappedKey mapped = mapKey(ks, mods, text ? TextFollows::Yes : TextFollows::No);
  // Without this, Ctrl+c on a layout that also sends "c" would give the control byte and then the
  // letter.
  result.consumeText = text && (mods.ctrl || mods.alt);
  if (mods.alt && !mods.ctrl) {
    if (altGr && (mapped.key == Key::Letter || mapped.key == Key::Digit)) {
      Modifiers ctrlAlt = mods;
      ctrlAlt.ctrl = true;  // AltGr is Ctrl+Alt to the Alt table
      result.action = input.keyDown(mapped.key, mapped.symbol, ctrlAlt);
    } else {
      // Keys that are not letters or digits come here even with AltGr, so AltGr+Left acts as
      // Alt+Left.
      result.action = input.systemKey(mapped.key, mods);
    }
    return result;
  }
  if (mapped.key == Key::F10 && !mods.ctrl && !mods.shift) {
    result.action = input.systemKey(mapped.key, mods);  // F10 alone is a system key
    return result;
  }
  result.action = input.keyDown(mapped.key, mapped.symbol, mods);
  // Alt can only mean Ctrl+Alt here, since Alt without Ctrl has returned above. Such a combination
  // must not go on to type a control character.
  if (result.action != KeyAction::None || mods.alt) return result;
  // A plain letter gives -1 and types nothing here; its text event brings the character. The
  // modifiers go along so that Ctrl+Enter can differ from Enter.
  if (const int c = controlCharacter(ks, mapped, mods); c >= 0) {
    input.character(static_cast<uint8_t>(c), mods);
  }
  return result;
}

// A release has no text event behind it, hence TextFollows::No. Letters map to the same symbol as
// on the press, which lets a braille chord match the two.
void translateKeyUp(const SDL_KeyboardEvent& key, KeyInput& input) {
  const Modifiers mods = modifiersOf(key.keysym.mod);
  const MappedKey mapped = mapKey(key.keysym, mods, TextFollows::No);
  input.keyUp(mapped.key, mapped.symbol, mods);
}

void translateText(const SDL_TextInputEvent& text, KeyInput& input) {
  // One text event may hold several characters. They go in without modifiers, because the layout
  // has already applied them.
  for (const char c : utf8ToCp1252(text.text))
    input.character(static_cast<uint8_t>(c), {});
}

bool translateMouse(const SDL_Event& event, KeyInput& input) {
  // Clicks that SDL makes up from touches are left out.
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) {
    switch (event.button.button) {
      case SDL_BUTTON_LEFT:
        input.mouse(MouseButton::Left);
        return true;
      case SDL_BUTTON_RIGHT:
        input.mouse(MouseButton::Right);
        return true;
      case SDL_BUTTON_MIDDLE:
        input.mouse(MouseButton::Middle);
        return true;
      default:
        return false;
    }
  }
  if (event.type == SDL_MOUSEWHEEL) {
    int y = event.wheel.y;
    // A flipped wheel reports the opposite sign; turning it back makes positive mean away from the
    // user again.
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
    // A purely sideways movement has no vertical part and is not a key.
    if (y == 0) return false;
    // Only the direction counts: an event with y = 3 gives one wheel key, not three.
    input.mouse(y > 0 ? MouseButton::WheelAway : MouseButton::WheelToward);
    return true;
  }
  return false;
}

}  // namespace celunova
