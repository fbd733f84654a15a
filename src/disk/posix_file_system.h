// SPDX-License-Identifier: GPL-3.0-or-later
// The FileSystem port over the POSIX calls, and the one place where an
// errno becomes a DiskFailure. Stateless: one object serves the whole program.
#pragma once

#include "disk/file_system.h"

namespace celunova {

class PosixFileSystem : public FileSystem {
 public:
  ReadFileStatus readFile(const std::string& path, size_t maxBytes, std::string& out,
                          std::string& error) override;
  std::unique_ptr<WritableFile> createBeside(const std::string& target, std::string& tempPath,
                                             DiskError& error) override;
  bool rename(const std::string& from, const std::string& to, DiskError& error) override;
  void remove(const std::string& path) override;
  // A temporary is stale when its writer is this process (which writes one
  // file at a time, and not now) or a process that no longer exists. A pid
  // that is alive keeps its temporary, even when the pid was reused.
  void removeStaleTemporaries(const std::string& target) override;
};

}  // namespace celunova
