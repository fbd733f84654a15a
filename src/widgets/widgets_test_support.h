// SPDX-License-Identifier: GPL-3.0-or-later
// Drives widgets in tests: a console backend that delivers scripted keys each
// time the console waits for one, on a virtual clock, with the transcript in a
// temporary file and the settings and recorded sounds in a temporary folder.
// Key notation as in the key scripts: plain characters, <Enter>, <S-Right>,
// <C-Ins>, <A-C-F9>, <C-d> ...; keys inside { } arrive together (type-ahead).
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "settings/settings.h"
#include "speech/speech.h"
#include "speech/speech_test_support.h"
#include "widgets/test_widget_hooks.h"

namespace celunova::testing {

struct KeyEvent {
  bool isCharacter = true;
  uint8_t character = 0;
  Key key = Key::Other;
  char symbol = 0;
  Modifiers mods;
};

class ScriptedBackend final : public ConsoleBackend {
 public:
  // Appends keys in the notation above; a bad name fails the test at once.
  void keys(std::string_view script);

  void open(const ScreenBuffer&, const VideoSettings&) override {}
  void close() override {}
  BackendStatus pump(KeyInput&) override { return BackendStatus::Running; }
  BackendStatus waitForInput(KeyInput& input, const WaitHint& hint) override;
  void paint(int, int, int) override {}
  void paintAll() override { ++repaints; }
  void setCaret(bool) override {}
  bool focused() const override { return true; }
  bool showsWholeScreen() const override { return true; }
  void setTitle(std::string_view) override {}
  void beep() override {}
  void setClipboard(std::string_view text) override { clipboardText = std::string(text); }
  std::optional<std::string> clipboard() override { return clipboardText; }
  void drawMagnified(const MagnifiedLine&) override {}
  bool reportsKeyUps() const override { return true; }
  bool isTerminal() const override { return false; }

  bool exhausted() const { return steps_.empty(); }

  std::optional<std::string> clipboardText;
  int repaints = 0;

 private:
  std::deque<std::vector<KeyEvent>> steps_;
};

class WidgetRig {
 public:
  // `ini` is the settings file's text; `recorded` names the recordings that exist.
  explicit WidgetRig(std::string_view ini = "", const std::vector<std::string>& recorded = {});
  ~WidgetRig();

  void keys(std::string_view script) { backend.keys(script); }
  // Transcript lines written since the last call.
  std::vector<std::string> said();
  // A screen row (1-based), 80 characters of cp1252.
  std::string row(int r) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  size_t readUpTo_ = 0;

 public:
  ScriptedBackend backend;
  VirtualClock clock;
  Transcript transcript;
  std::unique_ptr<Settings> settings;
  std::unique_ptr<Console> console;
  std::unique_ptr<SpeechKit> speechKit;
  std::unique_ptr<Speech> speech;
  TestWidgetHooks hooks;
};

// The first cell where two screens differ in character or attribute ("" when none).
std::string screenDifference(const ScreenBuffer& a, const ScreenBuffer& b);

// "speak abc", "tick", ... joined by " / " to keep expectations on one line.
std::string joined(const std::vector<std::string>& lines);

}  // namespace celunova::testing
