// SPDX-License-Identifier: GPL-3.0-or-later
// The FileSystem port over the POSIX calls. Stateless: one object serves the
// whole program.
#pragma once

#include "disk/file_system.h"

namespace celunova {

class PosixFileSystem : public FileSystem {
 public:
  ReadFileStatus readFile(const std::string& path, size_t maxBytes, std::string& out,
                          std::string& error) override;
  std::unique_ptr<WritableFile> createBeside(const std::string& target, std::string& tempPath,
                                             std::string& error) override;
  bool rename(const std::string& from, const std::string& to, std::string& error) override;
  void remove(const std::string& path) override;
};

}  // namespace celunova
