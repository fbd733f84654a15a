// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/recovery_file.h"

#include <algorithm>

#include "disk/file_replace.h"
#include "files/sheet_file.h"
#include "files/sheet_file_reader.h"
#include "files/sheet_file_writer.h"

namespace celunova {
namespace {

constexpr std::string_view kMark = "*CELUNOVA-RECUPERACAO";

bool isControl(char c) {
  return static_cast<unsigned char>(c) < 32;
}

// The next line of `data` from `pos` without its end (CR LF or LF); false at the end.
bool takeLine(std::string_view data, size_t& pos, std::string_view& line) {
  const size_t end = data.find('\n', pos);
  if (end == std::string_view::npos) return false;
  line = data.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos = end + 1;
  return true;
}

}  // namespace

SaveResult writeRecoveryFile(const Sheet& sheet, const SheetPositions& positions,
                             std::string_view fileName, const std::string& path, FileSystem& fs) {
  // A name that would break the line it stands on is dropped: the sheet
  // itself matters more than where it was to be saved.
  const bool nameFits = std::none_of(fileName.begin(), fileName.end(), isControl);
  std::string head(kMark);
  head += "\r\n";
  if (nameFits) head += fileName;
  head += "\r\n";
  SaveResult result;
  const bool written = replaceFile(
      fs, path,
      [&](const ByteSink& sink) { return sink(head) && writeSheetFile(sheet, positions, sink); },
      result.error);
  if (!written) result.status = SaveStatus::kWriteError;
  return result;
}

LoadResult readRecoveryFile(Sheet& sheet, SheetPositions& positions, std::string& fileName,
                            const std::string& path, FileSystem& fs) {
  LoadResult result;
  std::string data;
  result.status = loadStatusOf(fs.readFile(path, kMaxSheetFileBytes, data, result.detail));
  if (result.status != LoadStatus::kOk) return result;
  size_t pos = 0;
  std::string_view mark, name;
  if (!takeLine(data, pos, mark) || mark != kMark || !takeLine(data, pos, name) ||
      std::any_of(name.begin(), name.end(), isControl)) {
    result.status = LoadStatus::kReadError;
    result.detail = "not a recovery file";
    result.errorLine = 1;
    return result;
  }
  // An empty sheet name stays empty, as it was before the crash.
  result = readSheetText(sheet, positions, std::string_view(data).substr(pos), {});
  if (result.errorLine > 0) result.errorLine += 2;
  fileName = std::string(name);
  return result;
}

}  // namespace celunova
