// SPDX-License-Identifier: GPL-3.0-or-later
// Names picked from the file list that cp1252 cannot show ("Łódź.PLA" is
// shown and kept as "?ód?.PLA"): the commands keep working with the shown
// name, and this file system opens the real file on disk for it.
#pragma once

#include <map>
#include <string>

#include "disk/file_system.h"

namespace celunova {

class ChosenFileNames final : public FileSystem {
 public:
  explicit ChosenFileNames(FileSystem& real) : real_(real) {}

  // `shownPath` is the UTF-8 form of the name the program holds; `diskPath` the real one.
  void remember(const std::string& shownPath, const std::string& diskPath);

  ReadFileStatus readFile(const std::string& path, size_t maxBytes, std::string& out,
                          std::string& error) override;
  std::unique_ptr<WritableFile> createBeside(const std::string& target, std::string& tempPath,
                                             DiskError& error) override;
  bool rename(const std::string& from, const std::string& to, DiskError& error) override;
  void remove(const std::string& path) override { real_.remove(path); }
  void removeStaleTemporaries(const std::string& target) override {
    real_.removeStaleTemporaries(onDisk(target));
  }

 private:
  const std::string& onDisk(const std::string& path) const;

  FileSystem& real_;
  std::map<std::string, std::string> aliases_;
};

}  // namespace celunova
