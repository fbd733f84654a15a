// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/line_editor.h"

#include <gtest/gtest.h>

#include "widgets/widgets_test_support.h"

namespace celunova {
namespace {

using testing::joined;
using testing::WidgetRig;

// Drives the line editor with scripted keys on a fake console and compares the text, the ending
// key, the sounds, the clipboard and the screen. The kEditCases table covers single keys through
// one loop, and the tests after it use EditorRig for what needs more setup. Where the state during
// editing matters, Alt+Ctrl+F9 calls the onScreenReview hook, which takes a snapshot before
// editing goes on.
const std::vector<std::string> kRecorded = {"_DEL",    "_APFCPO", "_APICPO", "_CPOAPA",
                                            "_FALACI", "_FALDLG", "_VELOC",  "_FON97"};
// Settings that turn the legacy cursor off, giving the bar cursor; cases with empty settings run
// with the legacy one.
constexpr const char* kBar = "[VIDEO]\nCURSORLEGADO=N\n";

// One run of the editor: the settings, the starting text and field size, the keys, and then what
// must come out. The `said` string lists the sounds in order, joined by " / ".
struct EditCase {
  const char* name;
  const char* ini;
  const char* text;
  int maxLength;
  const char* keys;
  const char* result;
  int key;
  const char* said;
};

// In the expected sounds "tick" is a beep, "tone" is a click, and a character is a recording named
// by its decimal code, so "wav _120.wav" is "x". Ctrl+K serves as a probe: it speaks the cursor
// position, as in "speak 4 / number quatro". Pairs of cases with the same keys and different
// settings show where the legacy and bar cursors differ.
const EditCase kEditCases[] = {
    {"first key replaces", "", "abc", 20, "x<Enter>", "x", 13, "tick / tick / wav _120.wav"},
    {"legacy right then type", "", "abc", 20, "<Right>x<Enter>", "axbc", 13,
     "wav _97.wav / wav _120.wav"},
    {"bar right then type", kBar, "abc", 20, "<Right>x<Enter>", "axbc", 13,
     "wav _98.wav / wav _120.wav"},
    {"full field refuses", "", "abcde", 5, "<End>x<Enter>", "abcde", 13, "tone"},
    {"insert drops last", "", "abcde", 5, "<Home>x<Enter>", "xabcd", 13, "wav _120.wav"},
    {"esc keeps text", "", "abc  ", 20, "<Esc>", "abc", 27, ""},
    {"up ends", "", "abc", 20, "<Up>", "abc", 72, ""},
    {"backspace at start", "", "abc", 20, "<BS><Enter>", "abc", 13, "tone"},
    {"backspace then undo", "", "abc", 20, "<End><BS><BS>z<C-u><Enter>", "abc", 13,
     "wav _DEL.wav / wav _99.wav / wav _DEL.wav / wav _98.wav / wav _122.wav / tone / tone / "
     "tone"},
    {"legacy delete", "", "abc", 20, "<Del><Enter>", "bc", 13, "wav _DEL.wav / wav _97.wav"},
    {"bar delete", kBar, "abc", 20, "<Del><Enter>", "bc", 13, "wav _98.wav"},
    {"selection delete", "", "abcdef", 20, "<S-Right><S-Right><S-Del><Enter>", "cdef", 13,
     "wav _97.wav / wav _98.wav / wav _DEL.wav / wav _DEL.wav / wav _97.wav / wav _DEL.wav / "
     "wav _98.wav"},
    {"ctrl-d", "", "abcdef", 20, "<Right><Right><C-d><Enter>", "ab", 13,
     "wav _97.wav / wav _98.wav / wav _APFCPO.wav"},
    {"ctrl-s", "", "abcdef", 20, "<Right><Right><C-s>x<Enter>", "xcdef", 13,
     "wav _97.wav / wav _98.wav / wav _APICPO.wav / wav _120.wav"},
    {"ctrl-y", "", "abcdef", 20, "<Right><C-y><Enter>", "", 13, "wav _97.wav / wav _CPOAPA.wav"},
    {"ctrl-k", "", "abc", 20, "<Right><C-k><Enter>", "abc", 13,
     "wav _97.wav / speak 2 / number dois"},
    {"ctrl-backspace", "", "abc def ghi", 20, "<C-Right><Right><C-BS><Enter>", "abc ghi", 13,
     "tick / wav _100.wav / wav _DEL.wav / wav _100.wav / wav _DEL.wav / wav _101.wav / "
     "wav _DEL.wav / wav _102.wav / wav _DEL.wav / wav _32.wav"},
    {"f1 words", "", "12 abc str -5x .", 20, "<F1><F1><F1><F1><F1><F1><F1><Enter>",
     "12 abc str -5x .", 13,
     "speak 12 / number doze / speak abc / diphone abc  / wav _115.wav / "
     "wav _116.wav / wav _114.wav / speak -5 / number cinco / wav _120.wav / "
     "wav _46.wav / tone"},
    {"word moves", "", "ab 12x  c", 20,
     "<C-Right><C-k><C-Right><C-k><C-Right><C-k><C-Right><C-k><C-Left><C-k><C-Left><C-Left>"
     "<C-k><C-Left><C-k><Enter>",
     "ab 12x  c", 13,
     "tick / speak 4 / number quatro / tick / speak 6 / number seis / tick / "
     "speak 9 / number nove / tone / speak 10 / number dez / tick / speak 9 / "
     "number nove / tick / tick / speak 4 / number quatro / tick / speak 1 / number um"},
    {"left at start", "", "ab", 20, "<Left><Enter>", "ab", 13, "tone"},
    {"bar left at start, home, end", kBar, "ab", 20, "<Left><End><Home><Enter>", "ab", 13,
     "wav _97.wav / wav _32.wav / wav _97.wav"},
    {"right past text", "", "a", 20, "<Right><Right><Enter>", "a", 13, "wav _97.wav / tone"},
    {"alt right names the letter", "", "a", 20, "<A-Right><Enter>", "a", 13, "wav _FON97.wav"},
    {"echo toggle", "", "", 20, "<F4>a<F4>b<Enter>", "ab", 13,
     "wav _FALDLG.wav / wav _FALACI.wav / wav _98.wav"},
    {"link", "", "ver <www.x.com>.", 20, "<C-Right><F12><Enter>", "ver <www.x.com>.", 13,
     "tick / open xdg-open http://www.x.com"},
    {"link on a blank", "", "a  b", 20, "<Right><F12><Enter>", "a  b", 13, "wav _97.wav / tone"},
    {"dtmf", "", "1*a#", 20, "<C-\\><Enter>", "1*a#", 13,
     "wav dtmf_1.wav / wav dtmf_X.wav / wav dtmf_#.wav"},
    {"alt-f1 ends", "", "a", 20, "<A-F1>", "a", 104, ""},
    {"ctrl-f9 ends without review", "", "a", 20, "<A-C-F9>", "a", 102, ""},
    {"other extended ends", "", "a", 20, "<F2>", "a", 60, ""},
    {"alt digits do nothing", "", "a", 20, "<A-1><A-0><Enter>", "a", 13, ""},
    {"a code that carries a character", "", "", 20, "<A-q>x<Enter>", "x", 13, "wav _120.wav"},
    {"plain delete drops the selection", "", "abc", 20, "<S-Right><Del><Enter>", "ac", 13,
     "wav _97.wav / wav _DEL.wav / wav _98.wav"},
};

TEST(LineEditor, KeysOfTheEditor) {
  for (const EditCase& c : kEditCases) {
    // A new rig for each case, so that switches such as the typing echo do not carry over.
    WidgetRig rig(c.ini, kRecorded);
    LineEditor editor(*rig.console, *rig.speech, rig.hooks);
    rig.keys(c.keys);
    std::string text = c.text;
    // Width 40 is more than the fields need, so no case here scrolls. The case name is printed on
    // failure because the loop shares these lines.
    EXPECT_EQ(editor.editLine(text, 1, 3, c.maxLength, 40), c.key) << c.name;
    EXPECT_EQ(text, c.result) << c.name;
    EXPECT_EQ(joined(rig.said()), c.said) << c.name;
    // Keys left over would mean that editing ended earlier than the case intends.
    EXPECT_TRUE(rig.backend.exhausted()) << c.name;
  }
}

}  // namespace
}  // namespace celunova

namespace celunova {
namespace {

// The editor is a member and the rig a base, so console, speech and hooks are built before the
// editor binds to them.
struct EditorRig : WidgetRig {
  explicit EditorRig(const char* ini = "") : WidgetRig(ini, kRecorded) {}
  LineEditor editor{*console, *speech, hooks};
};

// A selection is copied bare, while the whole field gets a line end. In the last case the cursor
// moves to 2 and the selection covers "bc"; pasting "123456" makes "a123456de", cut to the field's
// 5 characters as "a1234".
TEST(LineEditor, ClipboardCopiesSelectionOrFieldAndPastesOneLine) {
  struct Case {
    const char* clipboard;
    const char* text;
    int maxLength;
    const char* keys;
    const char* result;
    const char* clipboardAfter;
  } const cases[] = {
      {"", "abcdef", 20, "<S-Right><S-Right><S-Right><C-Ins><Enter>", "abcdef", "abc"},
      {"", "ab  ", 20, "<C-c><Enter>", "ab", "ab\r\n"},
      {"XY\r\nZ", "abc", 20, "<Right><C-v><Enter>", "aXYbc", "XY\r\nZ"},
      {"XY", "abc", 20, "<S-Ins><Enter>", "XY", "XY"},  // the first key empties the field
      {"123456", "abcde", 5, "<Right><S-Right><S-Right><C-v><Enter>", "a1234", "123456"},
  };
  for (const Case& c : cases) {
    EditorRig rig;
    rig.backend.clipboardText = c.clipboard;
    rig.keys(c.keys);
    std::string text = c.text;
    rig.editor.editLine(text, 1, 3, c.maxLength, 40);
    EXPECT_EQ(text, c.result) << c.keys;
    // Checked after pastes too, to show that pasting leaves the clipboard as it was.
    EXPECT_EQ(rig.backend.clipboardText, c.clipboardAfter) << c.keys;
  }
}

TEST(LineEditor, ReadOnlyFieldMovesButNeverChanges) {
  EditorRig rig;
  // Something to paste, so that a paste getting through would show in the text.
  rig.backend.clipboardText = "zz";
  // Starts with a printable key, which in an editable field would replace "abc", and goes on
  // through deletion, clearing and pasting.
  rig.keys("x<Right><BS><Del><C-y><C-d><C-v><Enter>");
  std::string text = "abc";
  rig.editor.editLine(text, 1, 3, 20, 40, Editable::No);
  EXPECT_EQ(text, "abc");
}

TEST(LineEditor, ScrollsInsideTheWidthAndRewritesTheStartAtTheEnd) {
  EditorRig rig;
  std::string seen;
  // Takes the first 20 columns while the field is still scrolled, before Enter redraws its start.
  rig.hooks.onScreenReview = [&] { seen = rig.row(3).substr(0, 20); };
  rig.console->gotoXY(1, 3);
  // The row is filled with a visible character, so any cell the editor writes stands out from the
  // untouched ones.
  rig.console->writeText(std::string(80, '#'));
  rig.keys("abcdefgh<A-C-F9><Enter>");
  std::string text;
  EXPECT_EQ(rig.editor.editLine(text, 10, 3, 20, 5), 13);
  // Eight letters in five cells leave positions 4 to 8 in view, "defgh". Columns 1 to 9 must keep
  // their filling, and columns 15 to 20 are expected blank.
  EXPECT_EQ(seen, std::string(9, '#') + "defgh      ");
  // After Enter the field shows its first five letters again and the cursor is back at column 10,
  // though the returned text is whole.
  EXPECT_EQ(rig.row(3).substr(0, 20), std::string(9, '#') + "abcde      ");
  EXPECT_EQ(rig.console->whereX(), 10);
  EXPECT_EQ(text, "abcdefgh");
}

// The cursor goes to position 2 and two shifted moves select positions 2 and 3, so of the four
// cells read the middle two must be grey.
TEST(LineEditor, SelectionIsDrawnOnGrey) {
  EditorRig rig;
  uint8_t attrs[4] = {};
  rig.hooks.onScreenReview = [&] {
    // Cell i sits at column 1 + i because the field starts at column 1.
    for (int i = 0; i < 4; ++i)
      attrs[i] = rig.console->screenAttrAt(1 + i, 3);
  };
  const uint8_t normal = rig.console->textAttribute();
  rig.keys("<Right><S-Right><S-Right><A-C-F9><Enter>");
  std::string text = "abcd";
  rig.editor.editLine(text, 1, 3, 20, 40);
  // Keeps the text colour in the low four bits and replaces the high four with 8: 0x07 would
  // become 0x87.
  const uint8_t grey = static_cast<uint8_t>((normal & 0x0F) | 0x80);
  EXPECT_EQ(attrs[0], normal);
  EXPECT_EQ(attrs[1], grey);
  EXPECT_EQ(attrs[2], grey);
  EXPECT_EQ(attrs[3], normal);
  // Drawing a selection must not leave its colours behind for later writing.
  EXPECT_EQ(rig.console->textAttribute(), normal);
}

TEST(LineEditor, LastRowSparesTheBottomRightCell) {
  EditorRig rig;
  rig.keys("<Enter>");
  // Longer than the row, so the field would take all 80 columns if the last cell were not spared.
  std::string text(100, 'x');
  rig.editor.editLine(text, 1, 25, 100, 80);
  EXPECT_EQ(rig.row(25), std::string(79, 'x') + " ");
  // A scroll would have pushed the letters up into row 24, so a blank row there shows that none
  // happened.
  EXPECT_EQ(rig.row(24), std::string(80, ' '));
}

TEST(LineEditor, NoWaitIsOnWhileEditingAndRestoredAfter) {
  // Both starting values are tried, because an editor that merely switched the flag off at the end
  // would pass with false alone.
  for (const bool before : {false, true}) {
    EditorRig rig;
    bool during = false;
    rig.hooks.onScreenReview = [&] { during = rig.speech->noWait(); };
    rig.speech->setNoWait(before);
    rig.keys("<A-C-F9><Enter>");
    std::string text;
    rig.editor.editLine(text, 1, 3, 20, 40);
    EXPECT_TRUE(during);
    EXPECT_EQ(rig.speech->noWait(), before);
  }
}

// Each case opens the speed prompt with Ctrl+F4. A "4" restarts speech at speed 4. In the second
// case the "5" is followed at once by Esc, and as the last key decides, the speed stays at 3;
// Enter cancels in the same way.
TEST(LineEditor, SpeedKeyRestartsSpeechWithTheTypedDigit) {
  struct Case {
    const char* keys;
    int speed;
  } const cases[] = {
      {"<C-F4>{4}<Enter>", 4}, {"<C-F4>{5<Esc>}<Enter>", 3}, {"<C-F4>{<Enter>}<Enter>", 3}};
  for (const Case& c : cases) {
    EditorRig rig;
    rig.keys(c.keys);
    std::string text;
    rig.editor.editLine(text, 1, 3, 20, 40);
    EXPECT_EQ(rig.speech->speed(), c.speed) << c.keys;
    // The final Enter must be left for the editor and not be eaten by the speed prompt.
    EXPECT_TRUE(rig.backend.exhausted()) << c.keys;
  }
}

TEST(LineEditor, ReadLineEscErasesWhatWasTyped) {
  EditorRig rig;
  rig.console->gotoXY(5, 10);
  rig.keys("abc<Esc>");
  // An earlier value, to show that readLine starts from an empty text and does not offer it.
  std::string text = "old";
  rig.editor.readLine(text);
  EXPECT_EQ(text, "");
  // The typed letters are wiped from the screen as well as from the text.
  EXPECT_EQ(rig.row(10), std::string(80, ' '));
  EXPECT_EQ(rig.console->whereX(), 1);
  // The line is ended after Esc too, so the cursor stands at the start of row 11.
  EXPECT_EQ(rig.console->whereY(), 11);

  rig.console->gotoXY(5, 12);
  rig.keys("abc<Enter>");
  rig.editor.readLine(text);
  EXPECT_EQ(text, "abc");
  // Typing began at column 5, hence the four blanks before the text, which stays on screen after
  // Enter.
  EXPECT_EQ(rig.row(12).substr(0, 8), "    abc ");
}

// The value starts at 7, so a 7 afterwards means that the answer was refused. That is expected for
// an empty line, for "4x" and for 99999999999, which does not fit an int, while the blanks around
// "-3" do no harm.
TEST(LineEditor, ReadNumberKeepsTheValueUnlessADecimalIntegerIsTyped) {
  struct Case {
    const char* keys;
    int value;
  } const cases[] = {{"42<Enter>", 42},   {"<Enter>", 7}, {"4x<Enter>", 7},
                     {" -3 <Enter>", -3}, {"<Esc>", 7},   {"99999999999<Enter>", 7}};
  for (const Case& c : cases) {
    EditorRig rig;
    rig.keys(c.keys);
    int value = 7;
    rig.editor.readNumber(value);
    EXPECT_EQ(value, c.value) << c.keys;
  }
}

}  // namespace
}  // namespace celunova
