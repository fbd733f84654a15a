// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace celunova {
namespace {

std::string errorText(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

class PosixWritableFile : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool append(std::string_view data, std::string& error) override {
    while (!data.empty()) {
      const ssize_t n = ::write(fd_, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = errorText("write");
        return false;
      }
      data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  bool sync(std::string& error) override {
    if (::fsync(fd_) == 0) return true;
    error = errorText("fsync");
    return false;
  }

  bool close(std::string& error) override {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) == 0) return true;
    error = errorText("close");
    return false;
  }

 private:
  int fd_;
};

// Makes a finished rename durable; the data itself is already on the disk, so
// a failure here is not reported.
void syncFolder(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool readAll(int fd, size_t expected, size_t maxBytes, std::string& out) {
  out.resize(expected + 1);
  size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      if (out.size() > maxBytes) return false;
      out.resize(out.size() * 2);
    }
    const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  out.resize(used);
  return true;
}

// A link is replaced through to the file it names, so the link stays.
std::string resolvedTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

}  // namespace

ReadFileStatus PosixFileSystem::readFile(const std::string& path, size_t maxBytes, std::string& out,
                                         std::string& error) {
  // Non-blocking so that opening a named pipe cannot hang the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errorText("open");
    return ReadFileStatus::kCannotOpen;
  }
  struct stat st {};
  ReadFileStatus status = ReadFileStatus::kOk;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    status = ReadFileStatus::kCannotOpen;
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "file too large";
    status = ReadFileStatus::kTooLarge;
  } else if (!readAll(fd, static_cast<size_t>(st.st_size), maxBytes, out)) {
    error = out.size() > maxBytes ? "file too large" : errorText("read");
    status = out.size() > maxBytes ? ReadFileStatus::kTooLarge : ReadFileStatus::kError;
  }
  ::close(fd);
  if (status != ReadFileStatus::kOk) out.clear();
  return status;
}

std::unique_ptr<WritableFile> PosixFileSystem::createBeside(const std::string& target,
                                                            std::string& tempPath,
                                                            std::string& error) {
  const std::string real = resolvedTarget(target);
  struct stat existing {};
  // Renaming over a device or a folder would destroy it (/dev/null, as root).
  if (::stat(real.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    error = "not a regular file";
    tempPath.clear();
    return nullptr;
  }
  const std::string stem = folderOf(real) + "/.celunova-" + std::to_string(::getpid()) + "-";
  for (int n = 0; n < 1000; ++n) {
    tempPath = stem + std::to_string(n) + ".tmp";
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    if (S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);
    return std::make_unique<PosixWritableFile>(fd);
  }
  error = errorText("create");
  tempPath.clear();
  return nullptr;
}

bool PosixFileSystem::rename(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), resolvedTarget(to).c_str()) != 0) {
    error = errorText("rename");
    return false;
  }
  syncFolder(to);
  return true;
}

void PosixFileSystem::remove(const std::string& path) {
  ::unlink(path.c_str());
}

}  // namespace celunova
