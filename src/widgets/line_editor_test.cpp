// SPDX-License-Identifier: MIT
#include "widgets/line_editor.h"

#include <gtest/gtest.h>

#include "widgets/widgets_test_support.h"

namespace celunova {
namespace {

using testing::joined;
using testing::WidgetRig;

const std::vector<std::string> kRecorded = {"_DEL",    "_APFCPO", "_APICPO", "_CPOAPA",
                                            "_FALACI", "_FALDLG", "_VELOC",  "_FON97"};
constexpr const char* kBar = "[VIDEO]\nCURSORLEGADO=N\n";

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
    {"ctrl-k", "", "abc", 20, "<Right><C-k><Enter>", "abc", 13, "wav _97.wav / speak 2"},
    {"ctrl-backspace", "", "abc def ghi", 20, "<C-Right><Right><C-BS><Enter>", "abc ghi", 13,
     "tick / wav _100.wav / wav _DEL.wav / wav _100.wav / wav _DEL.wav / wav _101.wav / "
     "wav _DEL.wav / wav _102.wav / wav _DEL.wav / wav _32.wav"},
    {"f1 words", "", "12 abc str -5x .", 20, "<F1><F1><F1><F1><F1><F1><F1><Enter>",
     "12 abc str -5x .", 13,
     "speak 12 / speak abc / wav _115.wav / wav _116.wav / wav _114.wav / speak -5 / "
     "wav _120.wav / wav _46.wav / tone"},
    {"word moves", "", "ab 12x  c", 20,
     "<C-Right><C-k><C-Right><C-k><C-Right><C-k><C-Right><C-k><C-Left><C-k><C-Left><C-Left>"
     "<C-k><C-Left><C-k><Enter>",
     "ab 12x  c", 13,
     "tick / speak 4 / tick / speak 6 / tick / speak 9 / tone / speak 10 / tick / speak 9 / "
     "tick / tick / speak 4 / tick / speak 1"},
    {"left at start", "", "ab", 20, "<Left><Enter>", "ab", 13, "tone"},
    {"bar left at start, home, end", kBar, "ab", 20, "<Left><End><Home><Enter>", "ab", 13,
     "wav _97.wav / wav _32.wav / wav _97.wav"},
    {"right past text", "", "a", 20, "<Right><Right><Enter>", "a", 13, "wav _97.wav / tone"},
    {"alt right names the letter", "", "a", 20, "<A-Right><Enter>", "a", 13, "wav _FON97.wav"},
    {"echo toggle", "", "", 20, "<F4>a<F4>b<Enter>", "ab", 13,
     "wav _FALDLG.wav / wav _FALACI.wav / wav _98.wav"},
    {"link", "", "ver <www.x.com>.", 20, "<C-Right><F12><Enter>", "ver <www.x.com>.", 13,
     "tick / open www.x.com"},
    {"link on a blank", "", "a  b", 20, "<Right><F12><Enter>", "a  b", 13, "wav _97.wav / tone"},
    {"dtmf", "", "1*a#", 20, "<C-\\><Enter>", "1*a#", 13,
     "wav dtmf_1.wav / wav dtmf_X.wav / wav dtmf_#.wav"},
    {"alt-f1 ends", "", "a", 20, "<A-F1>", "a", 104, ""},
    {"ctrl-f9 ends without review", "", "a", 20, "<A-C-F9>", "a", 102, ""},
    {"other extended ends", "", "a", 20, "<F2>", "a", 60, ""},
    {"alt digits do nothing", "", "a", 20, "<A-1><A-0><Enter>", "a", 13, ""},
    {"plain delete drops the selection", "", "abc", 20, "<S-Right><Del><Enter>", "ac", 13,
     "wav _97.wav / wav _DEL.wav / wav _98.wav"},
};

TEST(LineEditor, KeysOfTheEditor) {
  for (const EditCase& c : kEditCases) {
    WidgetRig rig(c.ini, kRecorded);
    LineEditor editor(*rig.console, *rig.speech, rig.hooks);
    rig.keys(c.keys);
    std::string text = c.text;
    EXPECT_EQ(editor.editLine(text, 1, 3, c.maxLength, 40), c.key) << c.name;
    EXPECT_EQ(text, c.result) << c.name;
    EXPECT_EQ(joined(rig.said()), c.said) << c.name;
    EXPECT_TRUE(rig.backend.exhausted()) << c.name;
  }
}

}  // namespace
}  // namespace celunova
