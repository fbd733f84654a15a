// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/file_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "widgets/widgets_test_support.h"

namespace celunova {
namespace {

namespace fs = std::filesystem;
using testing::joined;
using testing::WidgetRig;

// A folder of sheets and others, made the current folder for the test.
struct ChooserRig : WidgetRig {
  ChooserRig() : WidgetRig("", {"_BUSCAR", "_ACHEI", "_NAOACH", "_DEL"}) {
    home = folder() / "files";
    fs::create_directories(home / "sub");
    // A folder whose name fits "*.PLA", so a list asked for with kAttrArchive has to drop it by
    // its attributes and not by its name.
    fs::create_directories(home / "pasta.PLA");
    // These are UTF-8 bytes as they stand on disk. ".hidden.PLA" counts as hidden through its
    // leading dot, so no expected list in these tests contains it, and "sub/x.PLA" needs the
    // folder made above.
    for (const char* name : {"2.PLA", "10.PLA", "\xc3\x81gata.PLA", "a.PLA", "b.csv", "bnoext",
                             "\xc5\x81\xc3\xb3"
                             "d\xc5\xba.PLA",
                             ".hidden.PLA", "sub/x.PLA"}) {
      // Each file holds its own relative path as text, which makes its size known: "2.PLA" is 5
      // bytes long.
      std::ofstream(home / name) << name;
    }
    // The current folder belongs to the whole process, so it is saved before the change and put
    // back by the destructor. Without that, later tests would start in this rig's folder.
    before = fs::current_path();
    fs::current_path(home);
  }
  ~ChooserRig() { fs::current_path(before); }

  std::vector<std::string> names(const std::vector<TMySearchRec>& list) {
    std::vector<std::string> out;
    for (const TMySearchRec& e : list)
      out.push_back(e.name);
    return out;
  }

  fs::path home, before;
  // Tests assign hooks.onMagnify after the chooser is built, so they rely on it seeing later
  // changes to the rig's hooks.
  FileChooser chooser{*console, *speech, *settings, hooks};
};

// The literal is split before "d" because a hex escape would otherwise take that letter as one
// more hex digit.
const std::string kOdd =
    "?\xf3"
    "d?.PLA";  // a name with letters cp1252 lacks

TEST(FileList, PatternsAttributesAndNameOrder) {
  ChooserRig rig;
  struct Case {
    const char* patterns;
    std::vector<std::string> names;
  } const cases[] = {
      {"*.PLA", {"2.PLA", "10.PLA", kOdd, "a.PLA", "\xc1gata.PLA"}},
      {"a", {"a.PLA", "\xc1gata.PLA"}},
      {"b", {"b.csv", "bnoext"}},
      {"*.csv|2", {"2.PLA", "b.csv"}},
      {"||", {}},
  };
  // The lone "a" finds Ágata.PLA through its accented forms, "b" reaches "bnoext" although it is
  // searched as "b*.*", and "||" holds only empty parts and so lists nothing.
  for (const Case& c : cases) {
    std::vector<TMySearchRec> list = buildFileList("", c.patterns, kAttrArchive);
    sortFileList(list, 0);
    EXPECT_EQ(rig.names(list), c.names) << c.patterns;
  }
  // "?" stands for one character here, and the cp1252 name happens to have a literal "?" in that
  // place. The entry must still carry its real bytes in diskName.
  std::vector<TMySearchRec> odd = buildFileList("", "?\xf3*", kAttrArchive);
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].diskName,
            "\xc5\x81\xc3\xb3"
            "d\xc5\xba.PLA");
  // Ordinary files pass searchFinds under this mask but lack the folder bit, so kept drops them.
  // The patterns become "**.*" and "*.**", and both still match "sub", which has no dot.
  for (const char* all : {"*", "*.*"}) {
    std::vector<TMySearchRec> folders = buildFileList("", all, kAttrFolder);
    sortFileList(folders, 0);
    EXPECT_EQ(rig.names(folders), (std::vector<std::string>{"pasta.PLA", "sub"})) << all;
  }
  // Another folder is listed by its path, its entries' sizes read there.
  const std::vector<TMySearchRec> sub = buildFileList("sub/", "*.PLA", kAttrArchive);
  ASSERT_EQ(rig.names(sub), std::vector<std::string>{"x.PLA"});
  // The file's text is "sub/x.PLA", 9 bytes, while the entry's name is only "x.PLA".
  EXPECT_EQ(sub[0].size, std::string("sub/x.PLA").size());
  EXPECT_EQ(fs::current_path(), rig.home);
}

// The three files differ in extension, size (50, 0 and 5 bytes) and time, so each order gives a
// different sequence. The same list is sorted again each time, starting from the previous order.
TEST(FileList, SortOrders) {
  ChooserRig rig;
  std::ofstream("z.aaa") << std::string(50, 'x');
  std::ofstream("y.zzz") << "";
  // Times are set relative to 2.PLA, so the result doesn't depend on how fast the files were
  // written: z.aaa is two hours older and y.zzz one hour.
  const auto t = fs::last_write_time("2.PLA");
  fs::last_write_time("z.aaa", t - std::chrono::hours(2));
  fs::last_write_time("y.zzz", t - std::chrono::hours(1));
  std::vector<TMySearchRec> list = buildFileList("", "z|y|2", kAttrArchive);
  sortFileList(list, 1);
  EXPECT_EQ(rig.names(list), (std::vector<std::string>{"z.aaa", "2.PLA", "y.zzz"}));
  sortFileList(list, 2);
  EXPECT_EQ(rig.names(list), (std::vector<std::string>{"y.zzz", "2.PLA", "z.aaa"}));
  sortFileList(list, 3);
  EXPECT_EQ(rig.names(list), (std::vector<std::string>{"z.aaa", "y.zzz", "2.PLA"}));
}

// The patterns already end in the star that buildFileList adds. The short names cover a stripped
// accent, a dropped space, a base over 8 characters and an extension cut to 3, which alone adds no
// "~1".
TEST(FileList, WildcardsAndShortNames) {
  EXPECT_TRUE(matchesWildcard("*.pla*", "x.PLA"));
  EXPECT_TRUE(matchesWildcard("\xe1*.*", "\xc1gata.PLA"));
  EXPECT_TRUE(matchesWildcard("ve*.*", "verde"));
  EXPECT_TRUE(matchesWildcard("a?c*", "abc"));
  EXPECT_FALSE(matchesWildcard("*.PLA*", "x.CSV"));
  EXPECT_FALSE(matchesWildcard("a*.*", "ba.PLA"));
  struct Case {
    const char* name;
    const char* shortName;
  } const cases[] = {{"a.PLA", "A.PLA"},
                     {"\xc1gata.PLA", "AGATA~1.PLA"},
                     {"relatorio anual.csv", "RELATO~1.CSV"},
                     {"arquivo.html", "ARQUIVO.HTM"},
                     {"noext", "NOEXT"},
                     {"muito_comprido.txt", "MUITO_~1.TXT"}};
  for (const Case& c : cases)
    EXPECT_EQ(shortNameOf(c.name), c.shortName) << c.name;
}

// Typed text is returned even when no such file exists. Text typed before Down or Up narrows the
// list or names its folder, as "1" leads to 10.PLA and "sub" to sub/x.PLA. Up from the first entry
// and then Enter gives an empty result, while one more Down picks that entry again.
TEST(FileChooser, PicksFromTheListOrTakesWhatWasTyped) {
  struct Case {
    const char* keys;
    std::string text;
    std::string diskPath;
  } const cases[] = {
      {"<Down><Enter>", "2.PLA", "2.PLA"},
      {"<Down><Down><Down><Enter>", kOdd,
       "\xc5\x81\xc3\xb3"
       "d\xc5\xba.PLA"},
      {"sub<Down><Enter>", "sub/x.PLA", "sub/x.PLA"},
      {"./<Up><Enter>", "./2.PLA", "./2.PLA"},
      {"1<Down><Enter>", "10.PLA", "10.PLA"},
      {"nada.PLA<Enter>", "nada.PLA", "nada.PLA"},
      {"\xc3\xa1gua.PLA<Enter>", "\xe1gua.PLA", "\xc3\xa1gua.PLA"},
      {"<Esc>", "", ""},
      {"<Down><Esc>", "", ""},
      {"<Down><Up><Enter>", "", ""},
      {"<Down><Up><Down><Enter>", "2.PLA", "2.PLA"},
      {"<Down><Tab>x<Enter>", "x", "x"},
      {"zz<Down>", "", ""},
      {"nofolder/<Down>", "", ""},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps the keys, screen and current folder of one case out of the
    // next.
    ChooserRig rig;
    rig.keys(c.keys);
    rig.console->gotoXY(5, 10);
    const FileName got = rig.chooser.editFileName(10, "*.PLA");
    EXPECT_EQ(got.text, c.text) << c.keys;
    EXPECT_EQ(got.diskPath, c.diskPath) << c.keys;
    EXPECT_EQ(fs::current_path(), rig.home) << c.keys;
    EXPECT_TRUE(rig.backend.exhausted()) << c.keys;
    // Only names picked from the list must exist. The typed ones, "x", "nada.PLA" and the one
    // containing "gua", are left out because the rig creates no such files.
    if (!got.diskPath.empty() && c.text != "x" && got.text.find("nada") == std::string::npos &&
        got.text.find("gua") == std::string::npos) {
      EXPECT_TRUE(fs::exists(got.diskPath)) << c.keys;
    }
  }
}

// The wav names carry character codes in decimal: 49 and 48 are "1" and "0", 46 is the dot. Right
// and Left give the same run here because the short form of 10.PLA is 10.PLA itself.
TEST(FileChooser, SpeaksEachMoveAndTheEnds) {
  ChooserRig rig;
  rig.keys("<Down><Down><Right><Left><Up><Up><PgDn><End><Tab><Esc>");
  rig.chooser.editFileName(10, "*.PLA");
  EXPECT_EQ(joined(rig.said()),
            "speak 2.PLA / number dois / wav _46.wav / diphone PLA  / speak 10.PLA / "
            "number dez / wav _46.wav / diphone PLA  / wav _49.wav / wav _48.wav / "
            "wav _46.wav / wav _80.wav / wav _76.wav / wav _65.wav / wav _49.wav / "
            "wav _48.wav / wav _46.wav / wav _80.wav / wav _76.wav / wav _65.wav / "
            "speak 2.PLA / number dois / wav _46.wav / diphone PLA  / tone / tone / "
            "speak \xc1gata.PLA / diphone \xc1gata / wav _46.wav / diphone PLA  / tick / tick");
}

// F5 compares the start of a name and Shift+F5 any part of it, so "ATA" finds Ágata.PLA; both
// ignore accents. Ctrl+F5 repeats the last search from the current entry, moving from a.PLA to
// Ágata.PLA. A failed or cancelled search stays on 2.PLA and speaks it again.
TEST(FileChooser, SearchesByStartOrContents) {
  struct Case {
    const char* keys;
    const char* said;
    std::string chosen;
  } const cases[] = {
      {"<F5>AG<Enter><Enter>",
       "number dois / wav _46.wav / diphone PLA  / wav _BUSCAR.wav / wav _65.wav / "
       "wav _71.wav / wav _ACHEI.wav / speak \xc1gata.PLA / diphone \xc1gata / "
       "wav _46.wav / diphone PLA ",
       "\xc1gata.PLA"},
      {"<F5>zz<Enter><Enter>",
       "number dois / wav _46.wav / diphone PLA  / wav _BUSCAR.wav / wav _122.wav / "
       "wav _122.wav / wav _NAOACH.wav / speak 2.PLA / number dois / wav _46.wav / "
       "diphone PLA ",
       "2.PLA"},
      {"<F5>x<BS><BS><Esc><Enter>",
       "number dois / wav _46.wav / diphone PLA  / wav _BUSCAR.wav / wav _120.wav / "
       "wav _DEL.wav / wav _120.wav / tone / tone / tone / speak 2.PLA / number dois / "
       "wav _46.wav / diphone PLA ",
       "2.PLA"},
      {"<S-F5>ATA<Enter><Enter>",
       "number dois / wav _46.wav / diphone PLA  / wav _BUSCAR.wav / wav _65.wav / "
       "wav _84.wav / wav _65.wav / wav _ACHEI.wav / speak \xc1gata.PLA / "
       "diphone \xc1gata / wav _46.wav / diphone PLA ",
       "\xc1gata.PLA"},
      {"<F5>A<Enter><C-F5><Enter>",
       "number dois / wav _46.wav / diphone PLA  / wav _BUSCAR.wav / wav _65.wav / "
       "wav _ACHEI.wav / speak a.PLA / diphone a / wav _46.wav / diphone PLA  / "
       "wav _ACHEI.wav / speak \xc1gata.PLA / diphone \xc1gata / wav _46.wav / "
       "diphone PLA ",
       "\xc1gata.PLA"},
  };
  for (const Case& c : cases) {
    ChooserRig rig;
    rig.keys(std::string("<Down>") + c.keys);
    const FileName got = rig.chooser.editFileName(10, "*.PLA");
    std::vector<std::string> said = rig.said();
    // Only "speak 2.PLA" is removed, so the expected strings begin with the rest of that entry,
    // "number dois".
    said.erase(said.begin());  // the first entry, spoken on opening
    EXPECT_EQ(joined(said), c.said) << c.keys;
    EXPECT_EQ(got.text, c.chosen) << c.keys;
  }
}

TEST(FileChooser, MarksEntriesAndDrawsThemInTheirColours) {
  ChooserRig rig;
  std::vector<std::vector<bool>> marks;
  uint8_t secondRowAttr = 0;
  rig.hooks.onMagnify = [&](std::string_view, int) {
    if (rig.chooser.entries().empty()) return;  // the typing line
    std::vector<bool> m;
    for (const TMySearchRec& e : rig.chooser.entries())
      m.push_back(e.selected);
    // One row is stored per call, so a key that reported twice or not at all would shift the
    // comparison with the expected rows.
    marks.push_back(m);
    // The last call wins: after the final Up the cursor is on the first entry, so the second row
    // shows a marked entry that is not the current one.
    secondRowAttr = rig.console->screenAttrAt(5, 11);
  };
  rig.keys("<Down><Space><Down>*/+<S-Down><S-Up><Up><Esc><Esc>");
  rig.console->gotoXY(5, 10);
  rig.chooser.editFileName(10, "*.PLA");
  const std::vector<std::vector<bool>> expected = {
      {0, 0, 0, 0, 0},  // opening
      {1, 0, 0, 0, 0},  // Space
      {1, 0, 0, 0, 0},  // Down
      {1, 1, 1, 1, 1},  // *
      {0, 0, 0, 0, 0},  // /
      {0, 1, 0, 0, 0},  // +
      {0, 1, 1, 0, 0},  // Shift+Down
      {0, 1, 0, 0, 0},  // Shift+Up clears the one it leaves
      {0, 1, 0, 0, 0},  // Up
  };
  EXPECT_EQ(marks, expected);
  EXPECT_EQ(secondRowAttr, 0x62);  // a selected entry
  // Moving from 2.PLA to 10.PLA makes no tone by itself; the one looked for here comes from Space.
  EXPECT_EQ(joined(rig.said()).find("tone / speak 10.PLA") != std::string::npos, true);
}

TEST(FileChooser, WindowSparesTheBottomRightCellAndLeavesTheScreenAsItWas) {
  ChooserRig rig;
  // Fills the bottom row with a known character, so that an untouched cell can be told from one
  // the list has blanked.
  for (int col = 1; col <= 80; ++col)
    rig.console->restoreCell(col, 25, '#', 0x1F);
  rig.console->gotoXY(7, 3);
  const ScreenBuffer before = rig.console->screen();
  std::string seen;
  // Captured while the list is open, since the row is restored before chooseFile returns.
  rig.hooks.onMagnify = [&](std::string_view, int) { seen = rig.row(25); };
  rig.keys("<Enter>");
  FileName result;
  rig.chooser.chooseFile(1, 21, 80, result, 0, kAttrArchive, "*.PLA", 25);
  EXPECT_EQ(result.text, "2.PLA");
  // The five entries take rows 21 to 25. The last row is one space, 9 characters of name and 69
  // spaces, 79 cells in all, and cell 80 keeps its "#".
  EXPECT_EQ(seen, " \xc1gata.PLA" + std::string(69, ' ') + "#");
  EXPECT_EQ(testing::screenDifference(rig.console->screen(), before), "");
  EXPECT_EQ(rig.console->whereX(), 7);
  EXPECT_EQ(rig.console->whereY(), 3);
}

}  // namespace
}  // namespace celunova
