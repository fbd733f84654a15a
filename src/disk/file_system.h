// SPDX-License-Identifier: GPL-3.0-or-later
// The few file operations the readers and writers need, behind a port so
// that tests can make any step fail (a full disk, a folder that turned
// read-only). Paths here are the operating system's own (UTF-8 on Linux);
// the callers convert the program's cp1252 names first. Error texts are for
// the developer's log, never spoken.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace celunova {

enum class ReadFileStatus { kOk, kCannotOpen, kTooLarge, kError };

// A file being written; it is released (and closed if need be) when destroyed.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual bool append(std::string_view data, std::string& error) = 0;
  // Flushes the data to the disk.
  virtual bool sync(std::string& error) = 0;
  virtual bool close(std::string& error) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads a whole regular file; anything else (missing, a folder, a device)
  // cannot be opened. Files larger than maxBytes are refused.
  virtual ReadFileStatus readFile(const std::string& path, size_t maxBytes, std::string& out,
                                  std::string& error) = 0;
  // Creates a new file in the folder of `target` under a fresh name, with the
  // permissions `target` has (or the usual ones for a new file), and stores
  // that name in tempPath.
  virtual std::unique_ptr<WritableFile> createBeside(const std::string& target,
                                                     std::string& tempPath, std::string& error) = 0;
  // Replaces `to` by `from` in one step.
  virtual bool rename(const std::string& from, const std::string& to, std::string& error) = 0;
  virtual void remove(const std::string& path) = 0;
};

}  // namespace celunova
