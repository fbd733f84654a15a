// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "disk/disk_test_support.h"

namespace celunova {
namespace {

using testing::FailingFileSystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using Step = FailingFileSystem::Step;

TEST(FileReplace, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
  const struct {
    Step step;
    size_t bytesBeforeFull;
  } kCases[] = {{Step::kCreate, 0}, {Step::kAppend, 0}, {Step::kAppend, 1000},
                {Step::kSync, 0},   {Step::kClose, 0},  {Step::kRename, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    SCOPED_TRACE(c.bytesBeforeFull);
    TempFolder folder;
    const std::string name = folder.file("Audira.ini");
    writeBytes(name, "the previous file");
    FailingFileSystem fs(c.step, c.bytesBeforeFull);
    std::string error;
    const auto inPieces = [](const ByteSink& sink) {
      return sink(std::string(3000, 'x')) && sink(std::string(3000, 'y'));
    };
    EXPECT_FALSE(replaceFile(fs, name, inPieces, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readBytes(name), "the previous file");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Audira.ini"});
  }
}

TEST(FileReplace, ALinkIsWrittenThroughAndADeviceIsNeverReplaced) {
  TempFolder folder;
  PosixFileSystem fs;
  std::string error;
  writeBytes(folder.file("real.PLA"), "old");
  ASSERT_EQ(::symlink(folder.file("real.PLA").c_str(), folder.file("link.PLA").c_str()), 0);
  ASSERT_TRUE(replaceFile(fs, folder.file("link.PLA"), "new", error)) << error;
  struct stat st {};
  ASSERT_EQ(::lstat(folder.file("link.PLA").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readBytes(folder.file("real.PLA")), "new");

  // A named pipe stands for a device such as /dev/null.
  ASSERT_EQ(::mkfifo(folder.file("pipe.PLA").c_str(), 0600), 0);
  EXPECT_FALSE(replaceFile(fs, folder.file("pipe.PLA"), "data", error));
  ASSERT_EQ(::lstat(folder.file("pipe.PLA").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(folder.entries().size(), 3u);
}

}  // namespace
}  // namespace celunova
