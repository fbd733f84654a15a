// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_keys.h"

#include <curses.h>
#include <term.h>

#include <array>
#include <string>

namespace celunova {
namespace {

// Turns ncurses key codes into PC keys with modifiers. terminalFunctionKey() works out F1 to F60
// by arithmetic, then tries the fixed codes, and last the map it is given. lookUpExtendedKeys()
// builds that map and needs ncurses to be started first, because codes for keys such as Ctrl+Up
// are assigned at run time. A code found in none of these gives an empty result.
struct NamedKey {
  const char* name;
  Key key;
};

constexpr std::array<NamedKey, 10> kExtendedNames = {{{"kUP", Key::Up},
                                                      {"kDN", Key::Down},
                                                      {"kLFT", Key::Left},
                                                      {"kRIT", Key::Right},
                                                      {"kHOM", Key::Home},
                                                      {"kEND", Key::End},
                                                      {"kPRV", Key::PageUp},
                                                      {"kNXT", Key::PageDown},
                                                      {"kIC", Key::Insert},
                                                      {"kDC", Key::Delete}}};

// xterm's modifier numbers: 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift, 7 Ctrl+Alt.
Modifiers modifiersOf(int n) {
  // One less than the number is a set of bits: 1 Shift, 2 Alt, 4 Ctrl. So 6 gives 5, which is Ctrl
  // and Shift. The result lists Ctrl, Shift, Alt in that order.
  const int bits = n - 1;
  return {(bits & 4) != 0, (bits & 1) != 0, (bits & 2) != 0};
}

}  // namespace

ExtendedKeyCodes lookUpExtendedKeys() {
  ExtendedKeyCodes codes;
  for (const NamedKey& named : kExtendedNames) {
    for (int n = 2; n <= 7; ++n) {
      const std::string cap = std::string(named.name) + std::to_string(n);
      char* seq = tigetstr(cap.c_str());
      // Null means that the terminal lacks the capability, -1 that the name is no string
      // capability.
      if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) continue;
      const int code = key_defined(seq);
      // key_defined() returns 0 for a sequence bound to no key and -1 for one that conflicts with
      // longer sequences; only positive values are key codes.
      if (code > 0) codes[code] = {named.key, modifiersOf(n)};
    }
  }
  return codes;
}

std::optional<TerminalKey> terminalFunctionKey(int code, const ExtendedKeyCodes& extended) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) {
    // Each modifier group has twelve keys. KEY_F(30) gives n = 29: 29 % 12 = 5 is F6 and 29 / 12 =
    // 2 is Ctrl. This relies on F1 to F12 being consecutive in Key.
    const int n = code - KEY_F(0) - 1;  // 0..59
    const Key key = static_cast<Key>(static_cast<int>(Key::F1) + n % 12);
    switch (n / 12) {
      case 0:
        return TerminalKey{key, {}};
      case 1:
        return TerminalKey{key, {false, true, false}};
      case 2:
        return TerminalKey{key, {true, false, false}};
      case 3:
        return TerminalKey{key, {true, true, false}};
      // Alt+Fn stands for Ctrl+Alt+Fn, which terminals rarely pass on.
      default:
        return TerminalKey{key, {true, false, true}};
    }
  }
  switch (code) {
    case KEY_UP:
      return TerminalKey{Key::Up, {}};
    case KEY_DOWN:
      return TerminalKey{Key::Down, {}};
    case KEY_LEFT:
      return TerminalKey{Key::Left, {}};
    case KEY_RIGHT:
      return TerminalKey{Key::Right, {}};
    case KEY_HOME:
      return TerminalKey{Key::Home, {}};
    case KEY_END:
      return TerminalKey{Key::End, {}};
    case KEY_PPAGE:
      return TerminalKey{Key::PageUp, {}};
    case KEY_NPAGE:
      return TerminalKey{Key::PageDown, {}};
    case KEY_IC:
      return TerminalKey{Key::Insert, {}};
    case KEY_DC:
      return TerminalKey{Key::Delete, {}};
    case KEY_SIC:
      return TerminalKey{Key::Insert, {false, true, false}};
    case KEY_SDC:
      return TerminalKey{Key::Delete, {false, true, false}};
    case KEY_SLEFT:
      return TerminalKey{Key::Left, {false, true, false}};
    case KEY_SRIGHT:
      return TerminalKey{Key::Right, {false, true, false}};
    // ncurses has no separate codes for Shift+Up and Shift+Down; terminals report them as the
    // scroll keys KEY_SR and KEY_SF.
    case KEY_SR:
      return TerminalKey{Key::Up, {false, true, false}};
    case KEY_SF:
      return TerminalKey{Key::Down, {false, true, false}};
    case KEY_SHOME:
      return TerminalKey{Key::Home, {false, true, false}};
    case KEY_SEND:
      return TerminalKey{Key::End, {false, true, false}};
    default:
      break;
  }
  if (const auto it = extended.find(code); it != extended.end()) return it->second;
  return std::nullopt;
}

}  // namespace celunova
