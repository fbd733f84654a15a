// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chosen_file_names.h"

namespace celunova {

// Wraps the real file system and swaps a shown path for its disk path before passing a call on.
// remember fills the table, onDisk looks a path up, and a path with no entry goes through as it
// is.
void ChosenFileNames::remember(const std::string& shownPath, const std::string& diskPath) {
  if (shownPath != diskPath) aliases_[shownPath] = diskPath;
}

const std::string& ChosenFileNames::onDisk(const std::string& path) const {
  // The result refers to the argument or to a table entry, so it must not outlive either.
  const auto it = aliases_.find(path);
  return it == aliases_.end() ? path : it->second;
}

ReadFileStatus ChosenFileNames::readFile(const std::string& path, size_t maxBytes, std::string& out,
                                         std::string& error) {
  return real_.readFile(onDisk(path), maxBytes, out, error);
}

std::unique_ptr<WritableFile> ChosenFileNames::createBeside(const std::string& target,
                                                            std::string& tempPath,
                                                            DiskError& error) {
  return real_.createBeside(onDisk(target), tempPath, error);
}

bool ChosenFileNames::rename(const std::string& from, const std::string& to, DiskError& error) {
  // Only the target is looked up; the source is passed on as given, like the path in remove.
  return real_.rename(from, onDisk(to), error);
}

}  // namespace celunova
