// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser: a file name typed on the line, or picked from a spoken
// list of a folder's files opened with Up or Down. The list is a window over
// the screen at the cursor; it is put back whatever happens. The process's
// current folder is never changed: other folders are listed by their path. Folders are written with
// "/". The last search text is kept between uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/file_list.h"
#include "widgets/line_editor.h"
#include "widgets/screen_save.h"

namespace celunova {

class Console;
class Settings;
class Speech;
class WidgetHooks;

// A chosen or typed name: `text` is what the user sees (cp1252; empty when
// they gave up); `diskPath` is the path to open (UTF-8, the real bytes of a
// name picked from the list).
struct FileName {
  std::string text;
  std::string diskPath;
};

class FileChooser {
 public:
  static constexpr std::string_view kTab = "@TAB@";

  FileChooser(Console& console, Speech& speech, Settings& settings, const WidgetHooks& hooks);

  // The question of a file name at the cursor; `pattern` such as "*.PLA".
  FileName editFileName(int listHeight, std::string_view pattern);
  // Lists the folder named in `patterns` inside the window and lets the user
  // pick one; result.text is the name (with its folder when that is not the
  // current one), "@TAB@" after Tab, or empty.
  void chooseFile(int left, int top, int right, FileName& result, int order, uint32_t mask,
                  std::string_view patterns, int bottom);
  // Runs the list from a 0-based entry: the chosen index, -1 for Esc or none, -2 for Tab.
  int fileListLoop(int start);

  const std::vector<TMySearchRec>& entries() const { return list_; }

 private:
  enum class Spoken : uint8_t { Name, LongSpelled, ShortSpelled };
  enum class Inner : uint8_t { Continue, Ended };

  int count() const { return static_cast<int>(list_.size()); }
  bool valid(int i) const { return i >= 0 && i < count(); }
  int rows() const { return bottom_ - top_ + 1; }
  int innerLoop();
  Inner applyKey(uint8_t key, uint8_t code, bool shift, Spoken& spoken);
  void applyShiftMove(uint8_t code, bool shift);
  void markRange(int from, int to, bool selected);
  void drawEntry(int i, int colour);
  int stateColour(int i) const;
  void drawVisible();
  enum class Redraw : bool { IfScrolled, Always };
  void scrollTo(int i, Redraw redraw);
  void search(bool again, bool contains);
  bool readSearchText(std::string& text);

  Console& console_;
  Speech& speech_;
  Settings& settings_;
  const WidgetHooks& hooks_;
  LineEditor editor_;
  std::vector<TMySearchRec> list_;
  int left_ = 1, top_ = 1, right_ = 80, bottom_ = 1;
  int firstVisible_ = 0;
  int current_ = 0;
  std::string prefix_;
  std::string lastSearch_;
  ScreenSave saved_;
};

}  // namespace celunova
