// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/process_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace celunova {

std::unique_ptr<ProcessLock> ProcessLock::tryTake(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A folder that cannot be written still lets a lock be tested.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<ProcessLock>(new ProcessLock(fd, path));
}

ProcessLock::~ProcessLock() {
  ::close(fd_);
}

}  // namespace celunova
