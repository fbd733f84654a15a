// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/braille_chords.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace celunova {
namespace {

// Events in a small notation: "+F" down, "-F" up, "^F" up with Ctrl, "_" the
// space bar, "-F5" a key that is neither a letter nor the space bar.
std::string typed(int mode, const std::string& events) {
  BrailleChords chords;
  chords.setMode(mode);
  std::istringstream in(events);
  std::string out;
  for (std::string e; in >> e;) {
    const std::string name = e.substr(1);
    const Key key = name == "_" ? Key::Space : name.size() == 1 ? Key::Letter : Key::F5;
    const char symbol = key == Key::Letter ? name[0] : 0;
    if (e[0] == '+') {
      chords.keyDown(key, symbol);
    } else if (const auto byte = chords.keyUp(key, symbol, {e[0] == '^', false, false})) {
      out += static_cast<char>(*byte);
    }
  }
  return out;
}

// One cell: its dot keys pressed in order, then released in order.
std::string cell(const std::string& keys) {
  std::string downs, ups;
  for (const char k : keys) {
    const std::string name = k == ' ' ? "_" : std::string(1, k);
    downs += " +" + name;
    ups += " -" + name;
  }
  return downs + ups;
}

TEST(BrailleChords, CellsBecomeCharacters) {
  struct Case {
    int mode;
    std::string events;
    std::string bytes;
  } cases[] = {
      {1, "+F +D -F -D", "b"},
      {1, "+F +D -D -F", "b"},
      {1, cell(" F"), "\x01"},
      {1, cell(" FD"), "\x02"},
      {1, cell(" "), " "},
      {1, cell("F") + cell("D"), "a,"},
      {1, cell("S"), "'"},
      {1, cell("FDSJ"), "p"},
      {1, cell("FDSJKL"), "\xE9"},  // é
      {1, cell("FDSJL"), "\xE7"},   // ç
      {1, cell("SJKL"), "#"},
      // A letter that is no dot completes an empty cell, unless dots are held.
      {1, "-G", " "},
      {1, "+F -G -F", "a"},
      // Mode 1 knows no signs.
      {1, cell("JL") + cell("F"), "{a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(typed(c.mode, c.events), c.bytes) << c.events;
}

TEST(BrailleChords, ModeTwoSigns) {
  const std::string number = cell("SJKL");
  const std::string capital = cell("JL");
  struct Case {
    std::string events;
    std::string bytes;
  } cases[] = {
      {number + cell("F") + cell("FD"), "12"},
      {number + cell("DJK"), "0"},
      {number + cell("F") + cell("K") + cell("F"), "1~a"},
      {number + cell(" ") + cell("F"), " a"},
      {capital + cell("F") + cell("FD"), "Ab"},
      {capital + capital + cell("F") + cell("FD"), "AB"},
      {capital + capital + cell("F") + cell(" ") + cell("F"), "A a"},
      {capital + " ^F" + cell("F"), "a"},
      {capital + " -F5" + cell("F"), "a"},
      {capital + number + cell("F"), "1"},
      {cell("S") + cell("FKL"), ".@"},
      {capital + cell("FDSJL"), "\xE7"},  // only a..z take the capital
  };
  for (const Case& c : cases)
    EXPECT_EQ(typed(2, c.events), c.bytes) << c.events;
}

}  // namespace
}  // namespace celunova
