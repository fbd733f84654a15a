// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/key_script.h"

#include <charconv>
#include <map>

#include "console/key_codes.h"
#include "text/char_classes.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

using Type = ScriptEvent::Type;

// Turns the text of a key script into steps, each a list of the events a window would deliver. The
// parser walks the text once: a plain character or a name in angle brackets makes a step of its
// own, while braces gather several into one step. Names are looked up in a fixed table, after
// their modifier prefixes are taken off, and presses are expanded into key down, character and key
// up. The first error stops the parse with a message that gives the line.
struct Named {
  enum class Kind : uint8_t { Char, Key, Mouse } kind;
  uint8_t ch = 0;
  Key key = Key::Other;
  MouseButton button = MouseButton::Left;
};

// Built once, at the first call. The transparent std::less<> lets find take a string_view without
// making a string.
const std::map<std::string, Named, std::less<>>& namedKeys() {
  static const std::map<std::string, Named, std::less<>> table = [] {
    std::map<std::string, Named, std::less<>> t;
    const auto ch = [&](const char* name, uint8_t c) { t[name] = {Named::Kind::Char, c}; };
    const auto key = [&](const char* name, Key k) { t[name] = {Named::Kind::Key, 0, k}; };
    const auto mouse = [&](const char* name, MouseButton b) {
      t[name] = {Named::Kind::Mouse, 0, Key::Other, b};
    };
    ch("Enter", key::kEnter);
    ch("Esc", key::kEsc);
    ch("Tab", key::kTab);
    ch("BS", key::kBackspace);
    // These three stand for characters that are syntax in a script and could not be typed as
    // themselves.
    ch("lt", '<');
    ch("lbrace", '{');
    ch("rbrace", '}');
    key("Space", Key::Space);
    key("Up", Key::Up);
    key("Down", Key::Down);
    key("Left", Key::Left);
    key("Right", Key::Right);
    key("Home", Key::Home);
    key("End", Key::End);
    key("PgUp", Key::PageUp);
    key("PgDn", Key::PageDown);
    key("Ins", Key::Insert);
    key("Del", Key::Delete);
    key("Break", Key::Cancel);
    for (int n = 1; n <= 12; ++n) {
      // Relies on F1 to F12 being consecutive in Key: n = 12 gives F1 + 11.
      key(("F" + std::to_string(n)).c_str(), static_cast<Key>(static_cast<int>(Key::F1) + n - 1));
    }
    mouse("MouseLeft", MouseButton::Left);
    mouse("MouseRight", MouseButton::Right);
    mouse("MouseMiddle", MouseButton::Middle);
    mouse("WheelUp", MouseButton::WheelAway);
    mouse("WheelDown", MouseButton::WheelToward);
    return t;
  }();
  return table;
}

// A key press as the window delivers it: key down, its character, key up.
void addKeyPress(std::vector<ScriptEvent>& out, Key key, char symbol, Modifiers mods,
                 int character) {
  ScriptEvent down;
  // Alt without Ctrl makes a system key, and so does F10 without Ctrl; Ctrl+Alt stays an ordinary
  // key down.
  down.type =
      (mods.alt && !mods.ctrl) || (key == Key::F10 && !mods.ctrl) ? Type::SystemKey : Type::KeyDown;
  down.key = key;
  down.symbol = symbol;
  down.mods = mods;
  out.push_back(down);
  // A negative character means that the key has none; with Alt held it is left out even when
  // given.
  if (character >= 0 && !mods.alt) {
    ScriptEvent c;
    c.type = Type::Char;
    c.ch = static_cast<uint8_t>(character);
    c.mods = mods;
    out.push_back(c);
  }
  // The copy keeps key, symbol and modifiers; the type becomes KeyUp for system keys too.
  ScriptEvent up = down;
  up.type = Type::KeyUp;
  out.push_back(up);
}

// Clearing bit 0x20 gives the upper-case symbol, 'a' (0x61) to 'A' (0x41), while the character
// event keeps the case as written. Characters other than letters, digits and the space come as a
// lone character event, with no key down or up.
void addCharacter(std::vector<ScriptEvent>& out, uint8_t c, Modifiers mods) {
  if (isAsciiLetter(c)) {
    addKeyPress(out, Key::Letter, static_cast<char>(c & ~0x20), mods, c);
  } else if (isDigit(c)) {
    addKeyPress(out, Key::Digit, static_cast<char>(c), mods, c);
  } else if (c == ' ') {
    addKeyPress(out, Key::Space, 0, mods, c);
  } else {
    ScriptEvent e;
    e.type = Type::Char;
    e.ch = c;
    e.mods = mods;
    out.push_back(e);
  }
}

class Parser {
 public:
  Parser(std::string_view text, KeyScript& script, std::string& error)
      : text_(text), script_(script), error_(error) {}

  bool run() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      // Line ends only lay out the script and type nothing; Enter has to be written by name.
      // Counting at the line feed alone makes CR LF one line.
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == '\r') {
        ++pos_;
      } else if (c == '{') {
        if (inGroup_) return fail("'{' inside a group");
        inGroup_ = true;
        // The step is made here and target() then adds to it: {ab} is one step, ab is two, and {}
        // is a step without events.
        script_.steps.emplace_back();
        ++pos_;
      } else if (c == '}') {
        if (!inGroup_) return fail("'}' without '{'");
        inGroup_ = false;
        ++pos_;
      } else if (c == '<') {
        if (!parseName()) return false;
      } else {
        if (!parseCharacter()) return false;
      }
    }
    if (inGroup_) return fail("group not closed with '}'");
    return true;
  }

 private:
  // Returns false so that callers can report and leave in one statement.
  bool fail(const std::string& what) {
    error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
  }

  // Outside a group each call starts a new step, so it must be called just once for each character
  // or name.
  std::vector<ScriptEvent>& target() {
    if (!inGroup_) script_.steps.emplace_back();
    return script_.steps.back().events;
  }

  bool parseCharacter() {
    // One UTF-8 character, taken as its cp1252 byte.
    size_t len = 1;
    const auto b0 = static_cast<unsigned char>(text_[pos_]);
    // The lead byte gives the length of the sequence: 0xC3 starts two bytes, 0xE2 three.
    if (b0 >= 0xF0) {
      len = 4;
    } else if (b0 >= 0xE0) {
      len = 3;
    } else if (b0 >= 0xC0) {
      len = 2;
    }
    const std::string cp = utf8ToCp1252(text_.substr(pos_, len));
    pos_ += len;
    // A '?' that was not a '?' in the text marks a character the conversion could not map.
    if (cp.size() != 1 || (cp[0] == '?' && text_[pos_ - len] != '?')) {
      return fail("character without a cp1252 form");
    }
    addCharacter(target(), static_cast<uint8_t>(cp[0]), {});
    return true;
  }

  bool parseName() {
    const size_t close = text_.find('>', pos_);
    if (close == std::string_view::npos) return fail("'<' without '>'");
    const std::string_view body = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    // A name starting with '#' is a comment and makes no step.
    if (!body.empty() && body.front() == '#') return true;
    if (body.substr(0, 5) == "Wait ") return parseWait(body.substr(5));
    if (body == "Close") {
      ScriptEvent e;
      e.type = Type::Close;
      target().push_back(e);
      return true;
    }
    Modifiers mods;
    std::string_view name = body;
    // Prefixes may be combined in any order: C-S-F5 sets ctrl and shift and leaves F5. Asking for
    // more than two characters leaves a name to look up, so C-- is Ctrl with the minus sign. An
    // unknown prefix stays in the name, which the table then refuses.
    while (name.size() > 2 && name[1] == '-') {
      if (name[0] == 'C') {
        mods.ctrl = true;
      } else if (name[0] == 'S') {
        mods.shift = true;
      } else if (name[0] == 'A') {
        mods.alt = true;
      } else {
        break;
      }
      name.remove_prefix(2);
    }
    return addNamed(name, mods, body);
  }

  bool addNamed(std::string_view name, Modifiers mods, std::string_view body) {
    std::vector<ScriptEvent>& out = target();
    if (name.size() == 1) {
      const auto c = static_cast<uint8_t>(name[0]);
      if (isAsciiLetter(c) && mods.ctrl && !mods.alt) {
        // The low five bits of a letter are its control byte: 'b' (0x62) gives 2, with 'B' as the
        // symbol.
        addKeyPress(out, Key::Letter, static_cast<char>(c & ~0x20), mods, (c & 0x1F));
        return true;
      }
      if (c >= 32 && c < 127) {
        addCharacter(out, c, mods);
        return true;
      }
    }
    const auto& table = namedKeys();
    const auto it = table.find(name);
    if (it == table.end()) return fail("unknown key <" + std::string(body) + ">");
    const Named& named = it->second;
    // Mouse events carry no modifiers, so a prefix before a mouse name has no effect.
    if (named.kind == Named::Kind::Mouse) {
      ScriptEvent e;
      e.type = Type::Mouse;
      e.button = named.button;
      out.push_back(e);
    } else if (named.kind == Named::Kind::Char) {
      ScriptEvent e;
      e.type = Type::Char;
      e.ch = named.ch;
      e.mods = mods;
      out.push_back(e);
    } else if (named.key == Key::Space) {
      // Space types its character unless Ctrl is held.
      addKeyPress(out, Key::Space, 0, mods, mods.ctrl ? -1 : ' ');
    } else {
      addKeyPress(out, named.key, 0, mods, -1);
    }
    return true;
  }

  bool parseWait(std::string_view digits) {
    int ms = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
    // The number must fill the rest of the name: "12x", an empty text, a value too large for int
    // and a negative one are all refused.
    if (ec != std::errc() || end != digits.data() + digits.size() || ms < 0) {
      return fail("bad <Wait " + std::string(digits) + ">");
    }
    ScriptEvent e;
    e.type = Type::Wait;
    e.waitMs = ms;
    target().push_back(e);
    return true;
  }

  std::string_view text_;
  KeyScript& script_;
  std::string& error_;
  size_t pos_ = 0;
  int line_ = 1;
  bool inGroup_ = false;
};

}  // namespace

// Old steps are dropped first. After a failure the script still holds the steps read before the
// error, so callers must check the result; on success error is left untouched.
bool parseKeyScript(std::string_view text, KeyScript& script, std::string& error) {
  script.steps.clear();
  return Parser(text, script, error).run();
}

}  // namespace celunova
