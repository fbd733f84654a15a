// SPDX-License-Identifier: GPL-3.0-or-later
// The test rig's implementation (built into the test binary only) and checks
// of its key notation, which every widget test relies on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "text/char_classes.h"
#include "text/cp1252.h"
#include "widgets/widgets_test_support.h"

namespace celunova::testing {
namespace {

// Turns key scripts into console input and builds the temporary surroundings a widget test runs
// in. A script is parsed into steps that queue in the backend, and one step is handed over each
// time the console waits for input. The rig writes a settings file, then wires settings, console
// and speech to one transcript, which tests read back piece by piece. Keys must be queued before
// the call that reads them, since waiting on an empty queue throws. The tests at the end compare
// scripts with the bytes the console returns.
const std::map<std::string, Key>& namedKeys() {
  static const std::map<std::string, Key> keys = {
      {"F1", Key::F1},       {"F2", Key::F2},         {"F3", Key::F3},     {"F4", Key::F4},
      {"F5", Key::F5},       {"F6", Key::F6},         {"F7", Key::F7},     {"F8", Key::F8},
      {"F9", Key::F9},       {"F10", Key::F10},       {"F11", Key::F11},   {"F12", Key::F12},
      {"Ins", Key::Insert},  {"Del", Key::Delete},    {"Home", Key::Home}, {"End", Key::End},
      {"PgUp", Key::PageUp}, {"PgDn", Key::PageDown}, {"Up", Key::Up},     {"Down", Key::Down},
      {"Left", Key::Left},   {"Right", Key::Right},
  };
  return keys;
}

// "lt", "lbrace" and "rbrace" are the way to type <, { and } themselves, which the script parser
// takes as syntax.
const std::map<std::string, uint8_t>& namedCharacters() {
  static const std::map<std::string, uint8_t> chars = {{"Enter", 13},   {"Esc", 27},    {"Tab", 9},
                                                       {"BS", 8},       {"Space", 32},  {"lt", '<'},
                                                       {"lbrace", '{'}, {"rbrace", '}'}};
  return chars;
}

// Strips modifier prefixes in whatever order they come, then looks up what is left: "A-C-F9" sets
// alt, then ctrl, and ends as F9. The size check keeps a bare "C-" from becoming an empty name; it
// ends in the exception instead.
KeyEvent namedEvent(std::string name) {
  KeyEvent e;
  for (;;) {
    if (name.rfind("C-", 0) == 0 && name.size() > 2) {
      e.mods.ctrl = true;
    } else if (name.rfind("S-", 0) == 0 && name.size() > 2) {
      e.mods.shift = true;
    } else if (name.rfind("A-", 0) == 0 && name.size() > 2) {
      e.mods.alt = true;
    } else {
      break;
    }
    name.erase(0, 2);
  }
  if (const auto k = namedKeys().find(name); k != namedKeys().end()) {
    e.isCharacter = false;
    e.key = k->second;
  } else if (const auto c = namedCharacters().find(name); c != namedCharacters().end()) {
    e.character = c->second;
  } else if (name.size() == 1 && e.mods.alt && !e.mods.ctrl) {
    e.isCharacter = false;
    // Alt with a single sign travels as a key plus its symbol, not as a character, so <A-1> is
    // Key::Digit with '1'. Signs other than digits go as Key::Letter.
    e.key = isDigit(name[0]) ? Key::Digit : Key::Letter;
    e.symbol = name[0];
  } else if (name.size() == 1 && e.mods.ctrl) {
    // Keeping the low five bits gives the control code: 'd' is 100 and becomes 4, backslash is 92
    // and becomes 28.
    e.character = static_cast<uint8_t>(name[0] & 31);  // Ctrl+letter, Ctrl+backslash
  } else {
    throw std::invalid_argument("unknown key <" + name + ">");
  }
  return e;
}

}  // namespace

void ScriptedBackend::keys(std::string_view script) {
  // Converted first so that one index is one character in the loop below; an accented letter would
  // otherwise be typed as two.
  const std::string text = utf8ToCp1252(script);
  bool grouped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    KeyEvent e;
    if (text[i] == '{' || text[i] == '}') {
      grouped = text[i] == '{';
      // The brace opens one empty step that the keys up to the closing brace join; outside braces
      // each key gets its own step. "{TT<Esc>}" is one step of three keys, "TT<Esc>" is three
      // steps.
      if (grouped) steps_.emplace_back();
      continue;
    }
    if (text[i] == '<') {
      const size_t end = text.find('>', i);
      if (end == std::string::npos) throw std::invalid_argument("unclosed <");
      e = namedEvent(text.substr(i + 1, end - i - 1));
      i = end;
    } else {
      e.character = static_cast<uint8_t>(text[i]);
    }
    if (!grouped) steps_.emplace_back();
    steps_.back().push_back(e);
  }
}

BackendStatus ScriptedBackend::waitForInput(KeyInput& input, const WaitHint&) {
  // A widget that asks for more keys than the test typed is a failure, not a hang.
  if (steps_.empty()) throw std::runtime_error("the widget waited for a key the test did not type");
  // The whole step goes in at once, so the keys after its first are already waiting in the
  // console, as type-ahead, while the widget handles that one.
  for (const KeyEvent& e : steps_.front()) {
    if (e.isCharacter) {
      input.keyDown(Key::Other, 0, e.mods);
      input.character(e.character, e.mods);
    } else {
      input.keyDown(e.key, e.symbol, e.mods);
    }
  }
  steps_.pop_front();
  return BackendStatus::Running;
}

WidgetRig::WidgetRig(std::string_view ini, const std::vector<std::string>& recorded) {
  char pattern[] = "/tmp/widgets-test-XXXXXX";
  // mkdtemp fills in the X's in place, which is why the pattern is a writable array.
  folder_ = ::mkdtemp(pattern);
  std::filesystem::create_directory(folder_ / "letras");
  std::filesystem::create_directory(folder_ / "som");
  // The built sound set's letter sounds and tones, so echoed characters are heard.
  for (const auto& entry : std::filesystem::directory_iterator(soundSetForTests() + "/letras")) {
    const std::string name = entry.path().filename().string();
    const bool letter = name[0] == '_' && isDigit(name[1]);
    if (letter || name.rfind("dtmf_", 0) == 0) {
      std::filesystem::create_symlink(entry.path(), folder_ / "letras" / name);
    }
  }
  for (const std::string& name : recorded) {
    const auto sub = name.front() == '_' ? "letras" : "som";
    // A stub of four bytes: the recording exists by name but holds no sound. A leading underscore
    // puts it among the letter sounds.
    std::ofstream(folder_ / sub / (name + ".wav")) << "RIFF";
  }
  // The test's own text follows the [TRADUTOR] section, so keys it gives before any header of its
  // own, such as "SAPI=Sim", land there. The temporary stream closes at the end of the statement,
  // so the file is complete before Settings is built.
  std::ofstream(folder_ / "Audira.ini")
      << "[TRADUTOR]\nDIRLETRAS=" << (folder_ / "letras").string() << "\n"
      << ini;
  transcript.open((folder_ / "transcript.txt").string());
  settings = std::make_unique<Settings>(settingsLocationForFile((folder_ / "Audira.ini").string()));
  console = std::make_unique<Console>(*settings, backend, clock, transcript);
  speechKit = std::make_unique<SpeechKit>(*console, transcript);
  speech = std::make_unique<Speech>(*settings, *console, transcript, speechKit->services());
  speech->initSpeech(0, (folder_ / "som").string());
}

WidgetRig::~WidgetRig() {
  std::error_code ignored;
  // Runs before the members are destroyed, so the transcript's folder goes first. The error_code
  // form reports a failed removal without throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

// Rereads the transcript from its start and skips the lines earlier calls returned: with 5 already
// read and 8 in the file, it gives the last 3 and remembers 8. Calling it and dropping the result
// discards what was said so far.
std::vector<std::string> WidgetRig::said() {
  std::ifstream in(folder_ / "transcript.txt");
  std::vector<std::string> lines;
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) {
    if (n++ >= readUpTo_) lines.push_back(utf8ToCp1252(line));
  }
  readUpTo_ = n;
  return lines;
}

std::string WidgetRig::row(int r) const {
  return std::string(console->screen().rowText(r - 1));
}

// Cells are compared row by row from 0, but the position is reported from 1, as the console
// counts.
std::string screenDifference(const ScreenBuffer& a, const ScreenBuffer& b) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenColumns; ++col) {
      if (a.charAt(col, row) != b.charAt(col, row) || a.attrAt(col, row) != b.attrAt(col, row)) {
        return "column " + std::to_string(col + 1) + ", row " + std::to_string(row + 1);
      }
    }
  }
  return {};
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines)
    out += (out.empty() ? "" : " / ") + l;
  return out;
}

namespace {

std::vector<std::pair<uint8_t, Modifiers>> delivered(std::string_view script) {
  WidgetRig rig;
  rig.keys(script);
  std::vector<std::pair<uint8_t, Modifiers>> bytes;
  // An empty queue is not yet the end: a key such as <Right> gives two bytes, 0 and 77, and the
  // second is still in the console once its step is gone. Stopping on both conditions also keeps
  // readKey from waiting on an empty queue.
  while (!rig.backend.exhausted() || rig.console->keyPressed()) {
    const uint8_t b = rig.console->readKey();
    bytes.emplace_back(b, rig.console->modifiers());
  }
  return bytes;
}

TEST(WidgetRig, KeyNotationGivesTheConsoleBytes) {
  struct Case {
    const char* script;
    std::vector<uint8_t> bytes;
  } const cases[] = {
      {"a<Enter><Esc>", {'a', 13, 27}},
      {"<Right><C-Right><S-Ins><C-Ins>", {0, 77, 0, 116, 0, 254, 0, 255}},
      {"<C-d><C-\\><C-BS><C-Enter>", {4, 28, 127, 10}},
      {"<C-F9><A-C-F9><C-F4><A-1><A-q>", {0, 102, 0, 102, 0, 97, 0, 120, 0, 16}},
      {"\xc3\xa1<lt>", {0xe1, '<'}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> got;
    for (const auto& [b, mods] : delivered(c.script))
      got.push_back(b);
    EXPECT_EQ(got, c.bytes) << c.script;
  }
  // The script gives 0, 77 and 'x', so index 0 belongs to the shifted arrow and index 2 to the
  // plain letter, which must not inherit Shift.
  const auto shifted = delivered("<S-Right>x");
  EXPECT_TRUE(shifted[0].second.shift);
  EXPECT_FALSE(shifted[2].second.shift);
}

TEST(WidgetRig, RunningOutOfKeysFailsInsteadOfHanging) {
  WidgetRig rig;
  EXPECT_THROW(rig.console->readKey(), std::runtime_error);
}

}  // namespace
}  // namespace celunova::testing
