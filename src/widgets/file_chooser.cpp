// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/file_chooser.h"

#include <algorithm>
#include <filesystem>

#include "console/console.h"
#include "console/key_codes.h"
#include "speech/speech.h"
#include "text/blanks.h"
#include "text/cp1252.h"
#include "widgets/widget_hooks.h"

namespace celunova {
namespace fs = std::filesystem;
namespace {

// Asks for a file name on a line and, on Up or Down, offers a list built from what was typed.
// editFileName splits the typed text into folder and pattern, chooseFile builds, sorts and shows
// the list, and fileListLoop returns an index into list_. Names are kept twice: the cp1252 text
// for the user and the UTF-8 path for the disk.
bool isFolder(const std::string& cp1252) {
  std::error_code ec;
  return !cp1252.empty() && fs::is_directory(cp1252ToUtf8(cp1252), ec);
}

// A name picked in the current folder needs no folder before it.
bool isCurrentFolder(const std::string& cp1252) {
  std::error_code ec;
  return cp1252.empty() || fs::equivalent(cp1252ToUtf8(cp1252), ".", ec);
}

}  // namespace

FileChooser::FileChooser(Console& console, Speech& speech, Settings& settings,
                         const WidgetHooks& hooks)
    : console_(console),
      speech_(speech),
      settings_(settings),
      hooks_(hooks),
      editor_(console, speech, hooks) {}

FileName FileChooser::editFileName(int listHeight, std::string_view pattern) {
  for (;;) {
    std::string text;
    const int key = editor_.editLineToEdge(text, console_.whereX(), console_.whereY(), 255);
    // Tab starts the question again with an empty line, since text is made anew in each round.
    if (key == key::kTab) continue;
    if (key == key::kEsc) {
      console_.repaintWindow();
      return {};
    }
    if (key != extended::kUp && key != extended::kDown) return {text, cp1252ToUtf8(text)};
    text = std::string(trimBlanks(text));
    // The slash makes a typed folder be listed instead of being taken as a name pattern.
    if (isFolder(text) && !text.ends_with('/')) text += '/';
    const size_t slash = text.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : text.substr(0, slash + 1);
    if (text.empty() || text.ends_with('/')) text += pattern;
    FileName chosen;
    chooseFile(console_.whereX(), console_.whereY(), 80, chosen, 0, kAttrArchive, text,
               console_.whereY() + listHeight - 1);
    if (chosen.text == kTab) {
      speech_.playBeep();
      speech_.playBeep();
      continue;
    }
    if (chosen.text.empty() || chosen.text.find('/') != std::string::npos) return chosen;
    // chooseFile leaves out the folder when it is the current one, so a typed ./ is put back here:
    // ./ and A.PLA give ./A.PLA.
    return {folder + chosen.text, cp1252ToUtf8(folder) + chosen.diskPath};
  }
}

void FileChooser::chooseFile(int left, int top, int right, FileName& result, int order,
                             uint32_t mask, std::string_view patterns, int bottom) {
  // Cleared first, so that a missing folder or an empty list returns as nothing chosen.
  result = {};
  const size_t slash = patterns.rfind('/');
  const std::string folder(slash == std::string_view::npos ? "" : patterns.substr(0, slash + 1));
  if (!folder.empty() && !isFolder(folder)) return;
  list_ = buildFileList(folder, patterns.substr(folder.size()), mask);
  if (list_.empty()) return;
  sortFileList(list_, order);
  // The window stays on the screen and never writes its bottom-right cell.
  left_ = std::clamp(left, 1, kScreenColumns);
  top_ = std::clamp(top, 1, kScreenRows);
  // left_ is already inside the screen, which keeps the clamp's lower bound from passing its upper
  // one.
  right_ = std::clamp(right, left_, kScreenColumns);
  bottom_ = std::clamp(bottom, top_, kScreenRows);
  if (right_ == kScreenColumns && bottom_ == kScreenRows && right_ > left_) right_ = 79;
  prefix_.assign(rows() == 1 ? 0 : 1, ' ');
  firstVisible_ = 0;
  saved_.save(console_, left_, top_, right_, bottom_);
  const int chosen = fileListLoop(0);
  if (chosen == -2) {
    result.text = kTab;
  } else if (chosen >= 0) {
    const TMySearchRec& entry = list_[static_cast<size_t>(chosen)];
    const bool elsewhere = !isCurrentFolder(folder);
    result.text = (elsewhere ? folder : "") + entry.name;
    result.diskPath = (elsewhere ? cp1252ToUtf8(folder) : "") + entry.diskName;
  }
  // Emptied only after the result is copied, as entry refers into list_.
  list_.clear();
  saved_.restore(console_);
}

}  // namespace celunova
