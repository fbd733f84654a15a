// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/file_replace.h"

namespace celunova {

bool replaceFile(FileSystem& fs, const std::string& path, const ByteProducer& produce,
                 std::string& error) {
  std::string tempPath;
  auto file = fs.createBeside(path, tempPath, error);
  if (!file) return false;
  const bool written = produce([&](std::string_view data) { return file->append(data, error); }) &&
                       file->sync(error);
  std::string closeError;
  const bool closed = file->close(closeError);
  if (written && !closed) error = closeError;
  file.reset();
  if (written && closed && fs.rename(tempPath, path, error)) return true;
  fs.remove(tempPath);
  return false;
}

bool replaceFile(FileSystem& fs, const std::string& path, std::string_view data,
                 std::string& error) {
  return replaceFile(
      fs, path, [data](const ByteSink& sink) { return sink(data); }, error);
}

}  // namespace celunova
