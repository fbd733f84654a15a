// SPDX-License-Identifier: MIT
// The one key loop that runs for the whole program: it reads key bytes and
// dispatches each to its operation (main table for single bytes, extended
// table after a 0). Some keys hand a byte back to the queue so that it is
// handled as if just pressed (a typed first character, a key that ended an
// entry).
#pragma once

#include <cstdint>

namespace celunova {

class CellSpeech;
class Console;
class CursorMoves;
class Messages;
class Sheet;
class SheetDisplay;
class Speech;

struct KeyLoopParts {
  Console& console;
  Speech& speech;
  Sheet& sheet;
  Messages& messages;
  SheetDisplay& display;
  CellSpeech& cells;
  CursorMoves& moves;
};

class KeyLoop {
 public:
  explicit KeyLoop(KeyLoopParts parts) : p_(parts) {}

  [[noreturn]] void mainLoop();
  void handleKey(uint8_t key);
  void handleExtendedKey();
  void showCellOnEditLine();
  void addCellToPending();

 private:
  void handleExtendedCode(uint8_t code);
  void toggleCellNameAnnouncement();
  // Keys whose operation has not been connected yet answer like an unknown control key.
  void notAvailable();

  KeyLoopParts p_;
};

}  // namespace celunova
