// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "disk/temporary_name.h"

namespace celunova {
namespace {

// Carries out the file operations with POSIX calls and turns errno into a failure kind and a text
// right where a call fails, before another call can change it. Creating, renaming and clearing
// temporaries each resolve a link at the target anew. The temporary therefore lies in the folder
// of the real file, and the rename stays inside that folder. Once createBeside succeeds, the
// returned object owns the descriptor and the caller owns the temporary's name.
std::string errorText(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Creating a file does not mind that the file is absent, so there ENOENT points to its folder.
DiskFailure failureOf(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT:
      return DiskFailure::kDiskFull;
    case EACCES:
    case EPERM:
      return DiskFailure::kNoPermission;
    case EROFS:
      return DiskFailure::kReadOnly;
    case ENOENT:
    case ENOTDIR:
      return DiskFailure::kNoFolder;
    case ELOOP:
      return DiskFailure::kBrokenLink;
    default:
      return DiskFailure::kOther;
  }
}

// Fills `error` from errno; always false, for returning.
bool failed(DiskError& error, const char* what) {
  error.failure = failureOf(errno);
  error.detail = errorText(what);
  return false;
}

// "a/b.PLA" gives "a", "/b.PLA" gives "/" and "b.PLA" gives ".", so the result can always be
// opened as a folder.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Owns the descriptor; -1 means it was already given to close, and the destructor then leaves it
// alone.
class PosixWritableFile : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool append(std::string_view data, DiskError& error) override {
    // write may take less than it was offered: 1000 of 3000 bytes leave 2000 for the next round.
    // An interrupted call is simply repeated.
    while (!data.empty()) {
      const ssize_t n = ::write(fd_, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      // A write of zero bytes sets no errno, so without this the error would be whatever an
      // earlier call left.
      if (n == 0) errno = ENOSPC;
      if (n <= 0) return failed(error, "write");
      data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  bool sync(DiskError& error) override { return ::fsync(fd_) == 0 || failed(error, "fsync"); }

  bool close(DiskError& error) override {
    const int fd = fd_;
    // Cleared before the call because even a failing close can release the number, and a second
    // close might then hit another file.
    fd_ = -1;
    return ::close(fd) == 0 || failed(error, "close");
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
  // The spare byte leaves room for the read that finds the end. A file of 100 bytes fills 100 of
  // 101, the next read returns 0, and no doubling is needed. It also keeps the buffer from being
  // empty.
  out.resize(expected + 1);
  size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      // A full buffer above the limit proves that the file grew past it after its size was taken.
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
// Nothing for a link that leads nowhere (dangling, or a loop): replacing it
// by a plain file would silently cut the link the user made.
std::optional<std::string> resolvedTarget(const std::string& path) {
  struct stat st {};
  // A name that does not exist yet is returned as it stands, so a new file can be created under
  // it.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return std::nullopt;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

bool brokenLink(DiskError& error) {
  error.failure = DiskFailure::kBrokenLink;
  error.detail = "a symbolic link to no file";
  return false;
}

// Only ESRCH proves that the process is gone; EPERM means it runs under another user. The own pid
// counts as stale, so two replacements of one target must not overlap within a process.
bool isStale(int pid) {
  return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

}  // namespace

ReadFileStatus PosixFileSystem::readFile(const std::string& path, size_t maxBytes, std::string& out,
                                         std::string& error) {
  // Non-blocking so that opening a named pipe cannot hang the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Noted before errorText runs, as building the text may change errno.
    const bool missing = errno == ENOENT;
    error = errorText("open");
    return missing ? ReadFileStatus::kMissing : ReadFileStatus::kCannotOpen;
  }
  struct stat st {};
  ReadFileStatus status = ReadFileStatus::kOk;
  // Asks the open descriptor and not the path, so the file checked is the file read.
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
  // A failed read hands out no partial contents.
  if (status != ReadFileStatus::kOk) out.clear();
  return status;
}

std::unique_ptr<WritableFile> PosixFileSystem::createBeside(const std::string& target,
                                                            std::string& tempPath,
                                                            DiskError& error) {
  tempPath.clear();
  const std::optional<std::string> real = resolvedTarget(target);
  if (!real) {
    brokenLink(error);
    return nullptr;
  }
  // Zeroed so that S_ISREG is false further down when there is no such file, and the new one keeps
  // the usual permissions.
  struct stat existing {};
  // Renaming over a device or a folder would destroy it (/dev/null, as root).
  if (::stat(real->c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    error = {DiskFailure::kOther, "not a regular file"};
    return nullptr;
  }
  const std::string folder = folderOf(*real) + "/";
  for (int n = 0; n < 1000; ++n) {
    const std::string path = folder + temporaryName(nameOf(*real), ::getpid(), n);
    // O_EXCL refuses a name that is taken, even by a link, so no existing file is opened. The loop
    // then tries the next number.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    // The mode given to open is cut by the umask, so the old file's permission bits are set
    // afterwards. The mask drops the file type.
    if (S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);
    tempPath = path;
    return std::make_unique<PosixWritableFile>(fd);
  }
  failed(error, "create");
  return nullptr;
}

bool PosixFileSystem::rename(const std::string& from, const std::string& to, DiskError& error) {
  // A plain rename would replace the link itself, so it is resolved here as well.
  const std::optional<std::string> real = resolvedTarget(to);
  if (!real) return brokenLink(error);
  if (::rename(from.c_str(), real->c_str()) != 0) return failed(error, "rename");
  syncFolder(*real);
  return true;
}

void PosixFileSystem::remove(const std::string& path) {
  ::unlink(path.c_str());
}

void PosixFileSystem::removeStaleTemporaries(const std::string& target) {
  const std::optional<std::string> real = resolvedTarget(target);
  if (!real) return;
  DIR* folder = ::opendir(folderOf(*real).c_str());
  if (!folder) return;
  const std::string name = nameOf(*real);
  const int fd = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    // Entries that are not temporaries of exactly this target give no writer and are passed over.
    const std::optional<int> writer = temporaryWriter(entry->d_name, name);
    struct stat st {};
    if (!writer || !isStale(*writer)) continue;
    // Links are not followed, so a link or a folder with a matching name stays.
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(fd, entry->d_name, 0);
  }
  ::closedir(folder);
}

}  // namespace celunova
