// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/key_script.h"

#include <gtest/gtest.h>

#include <vector>

namespace celunova {
namespace {

// The bytes a script's steps put into the queue, step by step.
std::vector<std::vector<int>> bytesOf(const KeyScript& script) {
  std::vector<std::vector<int>> out;
  for (const ScriptStep& step : script.steps) {
    // A fresh queue and a fresh KeyInput for each step keep the bytes of one step out of the next.
    // Two inner lists in the result therefore mean two steps in the script, which is how the tests
    // tell "a5" from "{a5}".
    KeyQueue q;
    KeyInput input(q);
    for (const ScriptEvent& e : step.events) {
      switch (e.type) {
        case ScriptEvent::Type::Char:
          input.character(e.ch, e.mods);
          break;
        case ScriptEvent::Type::KeyDown:
          input.keyDown(e.key, e.symbol, e.mods);
          break;
        case ScriptEvent::Type::KeyUp:
          input.keyUp(e.key, e.symbol, e.mods);
          break;
        case ScriptEvent::Type::SystemKey:
          input.systemKey(e.key, e.mods);
          break;
        case ScriptEvent::Type::Mouse:
          input.mouse(e.button);
          break;
        // These two put no byte in the queue, so a step that holds nothing else comes out as an
        // empty inner list instead of vanishing from the result.
        case ScriptEvent::Type::Wait:
        case ScriptEvent::Type::Close:
          break;
      }
    }
    std::vector<int> bytes;
    while (!q.empty())
      bytes.push_back(q.pop());
    out.push_back(bytes);
  }
  return out;
}

// Each inner list is one step. A key without a character of its own shows as 0 and a second byte,
// so <C-F5> is {0, 98}. An empty list, as for <A-x> and <F10>, means the step exists but gives no
// byte. The line break between ç and Á and the <# comment> make no step at all, while {ab<Esc>}
// puts three keys into one.
TEST(KeyScript, NotationGivesTheKeyBytes) {
  struct Case {
    const char* text;
    std::vector<std::vector<int>> steps;
  } cases[] = {
      {"a5", {{'a'}, {'5'}}},
      {"<Enter><Esc><Tab><BS><Space>", {{13}, {27}, {9}, {8}, {32}}},
      {"<C-Enter><C-BS><C-b><C-j>", {{10}, {127}, {2}, {10}}},
      {"<S-Ins><C-Ins><C-F5><A-C-F9>", {{0, 254}, {0, 255}, {0, 98}, {0, 102}}},
      {"<A-C-a><A-Left><A-x><F10><C-F10>", {{0, 30}, {0, 75}, {}, {}, {0, 103}}},
      {"<Up><PgDn><C-PgUp><Home><Del>", {{0, 72}, {0, 81}, {0, 132}, {0, 71}, {0, 83}}},
      {"<MouseLeft><MouseMiddle><WheelUp><WheelDown>", {{13}, {0, 67}, {0, 72}, {0, 80}}},
      {"<lt><lbrace><rbrace>", {{'<'}, {'{'}, {'}'}}},
      {"ç\nÁ", {{0xE7}, {0xC1}}},
      {"<# a comment>x", {{'x'}}},
      {"{ab<Esc>}", {{'a', 'b', 27}}},
  };
  for (const Case& c : cases) {
    KeyScript script;
    std::string error;
    // A failed parse ends the whole test here, with the parser's message in the output, because
    // the steps of a rejected script are not worth comparing.
    ASSERT_TRUE(parseKeyScript(c.text, script, error)) << c.text << ": " << error;
    EXPECT_EQ(bytesOf(script), c.steps) << c.text;
  }
}

TEST(KeyScript, WaitInsideAGroupIsKept) {
  KeyScript script;
  std::string error;
  ASSERT_TRUE(parseKeyScript("{a<Wait 300>b}<Wait 50>", script, error));
  // The size must be asserted, not merely expected: the lines below index steps 0 and 1 and would
  // read past the vector if the parse gave fewer.
  ASSERT_EQ(script.steps.size(), 2u);
  int waits = 0;
  // The wait is found by its type, not by its position, so the test does not depend on how many
  // events the letters around it become.
  for (const ScriptEvent& e : script.steps[0].events) {
    if (e.type == ScriptEvent::Type::Wait) {
      EXPECT_EQ(e.waitMs, 300);
      ++waits;
    }
  }
  // Without this count the loop would pass even if the parser dropped the wait, since its check
  // would then never run.
  EXPECT_EQ(waits, 1);
  ASSERT_EQ(script.steps[1].events.size(), 1u);
  EXPECT_EQ(script.steps[1].events[0].waitMs, 50);
}

TEST(KeyScript, CloseIsAStepOfItsOwnWithNoKey) {
  KeyScript script;
  std::string error;
  ASSERT_TRUE(parseKeyScript("a<Close>", script, error)) << error;
  ASSERT_EQ(script.steps.size(), 2u);
  ASSERT_EQ(script.steps[1].events.size(), 1u);
  EXPECT_EQ(script.steps[1].events[0].type, ScriptEvent::Type::Close);
  // The close event reaches the program by another way than the key queue, so step 1 has an event
  // but no bytes.
  EXPECT_EQ(bytesOf(script)[1], std::vector<int>{});
}

// The messages are compared whole, so a change of wording in the parser needs the same change
// here. In the first case the line break moves the count to 2 before <Foo> is met. In the last one
// the euro sign has a cp1252 byte, so it is the emoji that fails.
TEST(KeyScript, ErrorsNameTheProblemAndTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"ab\n<Foo>", "line 2: unknown key <Foo>"},        {"<Enter", "line 1: '<' without '>'"},
      {"{a", "line 1: group not closed with '}'"},       {"a}", "line 1: '}' without '{'"},
      {"{{a}}", "line 1: '{' inside a group"},           {"<Wait x>", "line 1: bad <Wait x>"},
      {"€😀", "line 1: character without a cp1252 form"},
  };
  for (const Case& c : cases) {
    KeyScript script;
    std::string error;
    EXPECT_FALSE(parseKeyScript(c.text, script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace celunova
