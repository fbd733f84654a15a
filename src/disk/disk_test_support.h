// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for tests that write files: a scratch folder, whole-file reads and
// writes, and a file system that fails on cue.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "disk/posix_file_system.h"

namespace celunova::testing {

// Gives a test a folder of its own on the real disk and a file system in which one chosen step
// fails, so that a writer can be driven into a failure and the folder inspected afterwards. The
// folder lasts as long as its object. The failing file system passes the other steps to the POSIX
// one, and the files it hands out refer back to it, so it must outlive them.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "celunova-files-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the pattern is a writable string.
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The overload with an error code does not throw for a failed removal, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    // The order of the names is unspecified, so a test that expects several must sort them.
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The real file system, with one chosen step failing.
class FailingFileSystem : public PosixFileSystem {
 public:
  enum class Step { kNone, kCreate, kAppend, kSync, kClose, kRename };
  // kAppend writes this many bytes before it fails, as a full disk would.
  explicit FailingFileSystem(Step step, size_t bytesBeforeFull = 0)
      : step_(step), bytesBeforeFull_(bytesBeforeFull) {}

  std::unique_ptr<WritableFile> createBeside(const std::string& target, std::string& tempPath,
                                             DiskError& error) override {
    // Fails before anything touches the disk, so no temporary exists.
    if (step_ == Step::kCreate) {
      injected(error);
      return nullptr;
    }
    auto real = PosixFileSystem::createBeside(target, tempPath, error);
    if (!real) return nullptr;
    return std::make_unique<File>(std::move(real), *this);
  }

  bool rename(const std::string& from, const std::string& to, DiskError& error) override {
    if (step_ == Step::kRename) return injected(error);
    return PosixFileSystem::rename(from, to, error);
  }

 private:
  static bool injected(DiskError& error) {
    error = {DiskFailure::kOther, "injected"};
    return false;
  }

  class File : public WritableFile {
   public:
    File(std::unique_ptr<WritableFile> real, FailingFileSystem& fs)
        : real_(std::move(real)), fs_(fs) {}
    bool append(std::string_view data, DiskError& error) override {
      if (fs_.step_ != Step::kAppend) return real_->append(data, error);
      // The partial data really reaches the temporary: a limit of 1000 and a piece of 3000 leave
      // 1000 bytes to clean up. The limit applies to each call, and the real result gives way to
      // the injected error.
      real_->append(data.substr(0, fs_.bytesBeforeFull_), error);
      error = {DiskFailure::kDiskFull, "no space left"};
      return false;
    }
    bool sync(DiskError& error) override {
      if (fs_.step_ == Step::kSync) return injected(error);
      return real_->sync(error);
    }
    bool close(DiskError& error) override {
      // The real file is closed even when the failure is injected, so no descriptor stays open.
      const bool closed = real_->close(error);
      if (fs_.step_ == Step::kClose) return injected(error);
      return closed;
    }

   private:
    std::unique_ptr<WritableFile> real_;
    FailingFileSystem& fs_;
  };

  Step step_;
  size_t bytesBeforeFull_;
};

}  // namespace celunova::testing
