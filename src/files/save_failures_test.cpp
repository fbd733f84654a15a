// SPDX-License-Identifier: GPL-3.0-or-later
// The writers of the user's files keep the old file when writing fails.
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/csv_export.h"
#include "files/files_test_support.h"
#include "files/sheet_file.h"

namespace celunova {
namespace {

using testing::FailingFileSystem;
using testing::readBytes;
using testing::TempFolder;
using testing::TestSheet;
using testing::writeBytes;
using Step = FailingFileSystem::Step;

// Makes a save or an export fail, either through a file system that breaks at a chosen step or
// through a real folder that takes no new files. Each test first puts an old file in place, then
// checks three things: the status tells of the failure, the old bytes are still there, and the
// folder holds no second file.
TEST(FileReplace, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
  const struct {
    Step step;
    // Counts only for kAppend: 0 fails at the first byte, 1000 part of the way through.
    size_t bytesBeforeFull;
  } kCases[] = {{Step::kCreate, 0}, {Step::kAppend, 0}, {Step::kAppend, 1000},
                {Step::kSync, 0},   {Step::kClose, 0},  {Step::kRename, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    SCOPED_TRACE(c.bytesBeforeFull);
    TempFolder folder;
    const std::string name = folder.file("dados.PLA");
    writeBytes(name, "the previous sheet");
    TestSheet t;
    // Long enough that the text passes 1000 bytes, or that case would not fail.
    t.sheet.createCell({1, 1})->text = std::string(5000, 'x');
    FailingFileSystem fs(c.step, c.bytesBeforeFull);
    const SaveResult result = saveSheet(t.sheet, t.at, name, fs);
    EXPECT_EQ(result.status, SaveStatus::kWriteError);
    EXPECT_FALSE(result.error.detail.empty());
    EXPECT_EQ(readBytes(name), "the previous sheet");
    // Names the whole content of the folder, so a temporary file under any name would show.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"dados.PLA"});
  }
}

TEST(FileReplace, ExportsKeepTheOldFileOnAFullDiskToo) {
  TempFolder folder;
  const std::string name = folder.file("dados.CSV");
  writeBytes(name, "a;b\r\n");
  TestSheet t;
  t.sheet.createCell({1, 1})->text = "novo";
  // Two bytes are fewer than the four letters of "novo", so the export cannot finish.
  FailingFileSystem fs(Step::kAppend, 2);
  EXPECT_EQ(exportCsv(t.sheet, name, fs).status, ExportStatus::kWriteError);
  EXPECT_EQ(readBytes(name), "a;b\r\n");
  EXPECT_EQ(folder.entries().size(), 1u);
}

// Root ignores permission bits, so the folder is made immutable instead.
bool makeReadOnly(const std::filesystem::path& folder, bool on) {
  if (geteuid() != 0) {
    std::filesystem::permissions(folder,
                                 on ? std::filesystem::perms(0555) : std::filesystem::perms(0755));
    return true;
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  // The flags are read first, so that only the immutable one changes; if reading fails, && keeps
  // the set call from writing zeros over them.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

TEST(FileReplace, SavingIntoAFolderThatBecameReadOnlyFailsAndKeepsTheFile) {
  TempFolder folder;
  const std::string name = folder.file("dados.PLA");
  TestSheet t;
  t.sheet.sheetName = "primeira";
  PosixFileSystem fs;
  ASSERT_EQ(saveSheet(t.sheet, t.at, name, fs).status, SaveStatus::kOk);
  const std::string before = readBytes(name);
  // Some file systems or users cannot set the flag; the test is then skipped, not failed.
  if (!makeReadOnly(folder.path(), true)) GTEST_SKIP() << "cannot make the folder read-only";
  t.sheet.sheetName = "segunda";
  const SaveResult result = saveSheet(t.sheet, t.at, name, fs);
  // Lifted before the checks, since a folder still read-only could not be cleaned up afterwards.
  makeReadOnly(folder.path(), false);
  EXPECT_EQ(result.status, SaveStatus::kWriteError);
  EXPECT_EQ(result.error.failure, DiskFailure::kNoPermission);
  EXPECT_EQ(readBytes(name), before);
  EXPECT_EQ(folder.entries().size(), 1u);
}

}  // namespace
}  // namespace celunova
