// SPDX-License-Identifier: MIT
#include "files/file_replace.h"

namespace celunova {

// Writes the data to a temporary file created beside the target, then renames it over the target
// once append, sync and close have all worked; otherwise the temporary file is removed.
bool replaceFile(FileSystem& fs, const std::string& path, std::string_view data,
                 std::string& error) {
  std::string tempPath;
  auto file = fs.createBeside(path, tempPath, error);
  if (!file) return false;
  const bool written = file->append(data, error) && file->sync(error);
  std::string closeError;
  const bool closed = file->close(closeError);
  // A close error is reported only when writing succeeded, so it can't hide the earlier cause.
  if (written && !closed) error = closeError;
  file.reset();
  if (written && closed && fs.rename(tempPath, path, error)) return true;
  fs.remove(tempPath);
  return false;
}

}  // namespace celunova
