// SPDX-License-Identifier: GPL-3.0-or-later
// The services every user-interface module of the sheet works with, handed
// in together. App owns them all; the modules keep the references.
#pragma once

namespace celunova {

class CellSpeech;
class Console;
class CursorMoves;
class LineEditor;
class Messages;
class OptionList;
class Sheet;
class SheetDisplay;
class SheetEngine;
class Speech;
struct AppHooks;
struct SheetView;
class WidgetHooks;

struct UiParts {
  Console& console;
  Speech& speech;
  Sheet& sheet;
  SheetView& view;
  Messages& messages;
  SheetDisplay& display;
  CellSpeech& cells;
  CursorMoves& moves;
  LineEditor& editor;
  OptionList& options;
  SheetEngine& engine;
  AppHooks& hooks;
  WidgetHooks& widgetHooks;
};

}  // namespace celunova
