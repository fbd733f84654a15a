// SPDX-License-Identifier: GPL-3.0-or-later
// A lock on a file that lasts as long as the process holds it open: the
// system drops it when the process ends, however it ends (a crash, kill -9).
// A file whose lock can be taken therefore belongs to no running program.
#pragma once

#include <memory>
#include <string>

namespace celunova {

class ProcessLock {
 public:
  // Takes the lock on `path`, creating the file when it is missing; nullptr
  // when another process holds it or the file cannot be opened.
  static std::unique_ptr<ProcessLock> tryTake(const std::string& path);
  ~ProcessLock();
  ProcessLock(const ProcessLock&) = delete;
  ProcessLock& operator=(const ProcessLock&) = delete;

  const std::string& path() const { return path_; }

 private:
  ProcessLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_;
  std::string path_;
};

}  // namespace celunova
