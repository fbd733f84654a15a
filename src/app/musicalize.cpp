// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/musicalize.h"

#include <cmath>
#include <utility>

#include "app/block_checks.h"
#include "app/messages.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "sheet/sheet.h"
#include "sound/midi.h"
#include "speech/speech.h"
#include "widgets/line_editor.h"

namespace celunova {
namespace {

// Plays the marked block as notes. musicalizeBlock checks the block, asks for length, scale and
// reading order, and only then opens the MIDI output, so a cancelled question leaves it unopened.
// playBlock walks the cells in the chosen order and playCell sounds each numeric one, its value
// rounded by noteValue and shifted by the scale in playCellNote. Esc during the melody ends the
// walk early, but the redraw, the close and the final message still follow.
constexpr int kLongestDuration = 2000;
constexpr int kTooLongBecomes = 100;
constexpr int kShortestDuration = 10;
constexpr int kTooShortBecomes = 1000;
constexpr int kHighestScale = 20;
// Pitches are 0..108 above key 12; beyond them the lowest or highest key sounds.
constexpr int kHighestPitch = 108;
// Far beyond any audible pitch at any accepted scale.
constexpr double kValueLimit = 1e6;

// A formula counts only when its result is a number. Other cells are passed over without a note or
// a rest.
bool playsAsNote(const TCELULA& cell) {
  return cell.kind == kKindNumber ||
         (cell.kind == kKindFormula && cell.resultKind == kResultNumber);
}

}  // namespace

int noteValue(double value) {
  if (std::isnan(value)) return 0;
  // The clamp comes before the cast because converting a double that does not fit an int is
  // undefined. A value of 1e9 becomes 1000000, and 2.5 plays as 2.
  return static_cast<int>(std::nearbyint(std::clamp(value, -kValueLimit, kValueLimit)));
}

void Musicalize::playCellNote(int scale, int value, int ms) {
  if (ms < kShortestDuration) ms = kTooShortBecomes;
  // The sum is made in long long, so a value near the int limits cannot overflow. Value 7 at scale
  // 4 gives 55, played as octave argument 4 and note 7.
  const long long pitch = static_cast<long long>(value) + 12LL * scale;
  if (pitch < 0) {
    midi_.midiPlay(0, 0, ms);
  } else if (pitch > kHighestPitch) {
    // Octave 9, note 0 is pitch 108 itself, so anything higher repeats the top note.
    midi_.midiPlay(9, 0, ms);
  } else {
    const int p = static_cast<int>(pitch);
    midi_.midiPlay(p / 12, p % 12, ms);
  }
}

void Musicalize::musicalizeBlock() {
  if (!blockIsValid(p_.view, p_.messages)) return;
  int duration = kDefaultDuration;
  int scale = kDefaultScale;
  Order order = Order::ByColumn;
  if (!askQuestions(duration, scale, order)) return;
  midi_.midiOpen(0);
  playBlock(order, scale, duration);
  p_.display.redrawSheet();
  // Closed before "Ok" is said: the embedded synthesizer plays the last
  // note's release on the same sound queue, which must come before the word.
  midi_.midiClose();
  p_.messages.statusMessage("PLOK");
}

bool Musicalize::askQuestions(int& duration, int& scale, Order& order) {
  p_.messages.promptMessage("PLDURNOT");
  p_.editor.readNumber(duration);
  // An excessive answer is not cut to the limit: 3000 becomes 100. Short ones pass here and are
  // replaced in playCellNote.
  if (duration > kLongestDuration) duration = kTooLongBecomes;
  p_.messages.promptMessage("PLESCALA");
  p_.editor.readNumber(scale);
  if (scale > kHighestScale) scale = kDefaultScale;
  const CellArea& b = p_.view.block;
  // In a single row or column both orders visit the same cells in the same sequence, so the
  // question is skipped.
  if (b.last.col == b.first.col || b.last.row == b.first.row) return true;
  p_.messages.promptMessage("PLVARREC");
  const ExtendedKey key = p_.speech.readKeyExtended();
  if (key.ch == key::kEsc) {
    p_.messages.promptMessage();  // the question leaves the screen, silently
    return false;
  }
  // Any key other than C or Esc means by row.
  order = (key.ch == 'C' || key.ch == 'c') ? Order::ByColumn : Order::ByRow;
  return true;
}

void Musicalize::playBlock(Order order, int scale, int duration) {
  const CellArea b = p_.view.block;
  if (order == Order::ByColumn) {
    for (int col = b.first.col; col <= b.last.col; ++col) {
      for (int row = b.first.row; row <= b.last.row; ++row) {
        // Returning leaves both loops at once, so Esc does not merely skip to the next column.
        if (!playCell({col, row}, scale, duration)) return;
      }
    }
  } else {
    for (int row = b.first.row; row <= b.last.row; ++row) {
      for (int col = b.first.col; col <= b.last.col; ++col) {
        if (!playCell({col, row}, scale, duration)) return;
      }
    }
  }
}

bool Musicalize::playCell(CellPlace place, int scale, int duration) {
  const TCELULA* cell = std::as_const(p_.sheet).cellAt(place);
  // Where no cell exists, neither a note nor a look at the keyboard happens; a waiting key is
  // noticed at the next existing cell.
  if (!cell) return true;
  if (playsAsNote(*cell)) playCellNote(scale, noteValue(cell->value), duration);
  // Keys are read only when one is waiting, so the melody does not stop for input.
  if (!p_.console.keyPressed()) return true;
  const uint8_t key = p_.console.readKey();
  if (key == key::kExtended) p_.console.readKey();  // an extended key is discarded whole
  return key != key::kEsc;
}

}  // namespace celunova
