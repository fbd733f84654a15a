// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/file_replace.h"

namespace celunova {

// Fills a temporary through the producer, syncs, closes and renames it over the target, removing
// it when a step after its creation fails; the string overload sends a single piece down the same
// path.
bool replaceFile(FileSystem& fs, const std::string& path, const ByteProducer& produce,
                 DiskError& error) {
  fs.removeStaleTemporaries(path);
  std::string tempPath;
  auto file = fs.createBeside(path, tempPath, error);
  if (!file) return false;
  const bool written = produce([&](std::string_view data) { return file->append(data, error); }) &&
                       file->sync(error);
  // Kept apart so that a failing close cannot hide the earlier write error.
  DiskError closeError;
  const bool closed = file->close(closeError);
  if (written && !closed) error = closeError;
  file.reset();
  if (written && closed && fs.rename(tempPath, path, error)) return true;
  fs.remove(tempPath);
  // A producer can return false without any disk error, and the caller still needs a failure kind.
  if (error.failure == DiskFailure::kNone) error.failure = DiskFailure::kOther;
  return false;
}

bool replaceFile(FileSystem& fs, const std::string& path, std::string_view data, DiskError& error) {
  return replaceFile(
      fs, path, [data](const ByteSink& sink) { return sink(data); }, error);
}

}  // namespace celunova
