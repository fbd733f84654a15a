// SPDX-License-Identifier: GPL-3.0-or-later
// Hearing numbers: the marked block played as a melody, one MIDI note per
// number, so the shape of a series (rising, falling, repeating) can be heard.
// Value 0 is the C of the chosen scale (scale 4: middle C), each unit one
// semitone; the user chooses the note length, the scale and, for a block of
// several rows and columns, whether it is read by row or by column.
#pragma once

#include "app/ui_parts.h"
#include "sheet/cell_place.h"

namespace celunova {

class Midi;

class Musicalize {
 public:
  // What an empty answer to each question takes: the middle of what the
  // prompt offers.
  static constexpr int kDefaultDuration = 550;
  static constexpr int kDefaultScale = 4;

  Musicalize(UiParts parts, Midi& midi) : p_(parts), midi_(midi) {}

  // Block menu X.
  void musicalizeBlock();
  // One note for `value` at `scale`, kept within keys 12..120; a duration
  // below 10 ms plays for 1000 ms.
  void playCellNote(int scale, int value, int ms);

 private:
  enum class Order : bool { ByRow, ByColumn };
  // False when the user pressed Esc at the order question.
  bool askQuestions(int& duration, int& scale, Order& order);
  // False when Esc stopped the melody.
  bool playCell(CellPlace place, int scale, int duration);
  void playBlock(Order order, int scale, int duration);

  UiParts p_;
  Midi& midi_;
};

// The value a number cell plays: rounded to the nearest integer, halves to
// the even neighbour, and kept far enough from the int limits to stay exact.
int noteValue(double value);

}  // namespace celunova
