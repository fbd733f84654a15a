// SPDX-License-Identifier: GPL-3.0-or-later
// The few file operations the readers and writers need, behind a port so
// that tests can make any step fail (a full disk, a folder that turned
// read-only). Paths here are the operating system's own (UTF-8 on Linux);
// the callers convert the program's cp1252 names first. Error texts are for
// the developer's log, never spoken; what the user is told comes from the
// failure's kind.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace celunova {

enum class ReadFileStatus { kOk, kMissing, kCannotOpen, kTooLarge, kError };

// Why a write failed, in the terms the user is told.
enum class DiskFailure {
  kNone,
  kOther,         // an I/O error, or the name is a folder or a device
  kDiskFull,      // no space left, or the user's quota is used up
  kNoPermission,  // the folder (or file) may not be written by this user
  kReadOnly,      // the disk is mounted read-only
  kNoFolder,      // the folder of the name does not exist
  kBrokenLink,    // the name is a symbolic link to nothing, or to itself
};

struct DiskError {
  DiskFailure failure = DiskFailure::kNone;
  std::string detail;  // the operating system's words, for the developer
};

// A file being written; it is released (and closed if need be) when destroyed.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual bool append(std::string_view data, DiskError& error) = 0;
  // Flushes the data to the disk.
  virtual bool sync(DiskError& error) = 0;
  virtual bool close(DiskError& error) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads a whole regular file; anything else (a folder, a device) cannot be
  // opened. Files larger than maxBytes are refused.
  virtual ReadFileStatus readFile(const std::string& path, size_t maxBytes, std::string& out,
                                  std::string& error) = 0;
  // Creates a new hidden file beside `target` (disk/temporary_name.h), with
  // the permissions `target` has (or the usual ones for a new file), and
  // stores its name in tempPath. A link is followed to the file it names; a
  // link that names nothing is refused.
  virtual std::unique_ptr<WritableFile> createBeside(const std::string& target,
                                                     std::string& tempPath, DiskError& error) = 0;
  // Replaces `to` by `from` in one step.
  virtual bool rename(const std::string& from, const std::string& to, DiskError& error) = 0;
  virtual void remove(const std::string& path) = 0;
  // Removes the temporaries of `target` that a writer left when it ended
  // midway (a save killed, a machine switched off); never one still being
  // written by a running program.
  virtual void removeStaleTemporaries(const std::string& target) = 0;
};

}  // namespace celunova
